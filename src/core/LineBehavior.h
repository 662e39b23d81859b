#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/WinData.h"
#include "core/math/PayLine.h"
#include "core/math/WinDataCalc.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math3D.h"
#include "platform/Object.h"
#include "platform/Template.h"
#include "platform/TextMesh.h"

namespace Norq {

class LineButtonBehavior;
class LinesController;
class RayCaster;
class ReelMachine;
class SlotGroupBehavior;
class SlotLineRenderer;

// One payline: a path through the window with one window cell per reel. Only selected lines are
// evaluated; the line's renderer draws it when it is burned in or flashes during the win show.
class LineBehavior : public Component {
public:
    int number = 0;
    // The line's window cell on each reel, in reel order; an empty entry means the line does not cross
    // that reel.
    std::vector<Weak<RayCaster>> rayCasters;
    std::optional<WinData> win;
    std::optional<WinDataCalc> winCalc;
    Color lineInfoColor = Color::white();
    Color lineInfoBGColor{0, 0, 1, 1};
    Event<bool> ChangeSelectionEvent;
    std::string getRaycastersString;
    std::string setRaycastersString;
    Weak<LinesController> linesController;
    Weak<ReelMachine> slot;
    Weak<TextMesh> winText;
    Weak<SlotLineRenderer> sLR;
    Weak<LineButtonBehavior> LineButton;
    bool IsSelected = false;
    bool IsWinTweenComplete = true;

    void InitStart(ReelMachine* slot, LinesController* linesController, const Template& lineRendererPrefab,
                   bool useLinesControllerMaterial);
    void Select(bool burn, float burnDelay);
    void DeSelect();
    void LineBurn(bool burn, float burnDelay, std::function<void()> completeCallBack);
    void LineFlashing(bool flashing);
    void SetLineVisible(bool visible);
    void ButtonClickHandler();

    // Evaluation over the symbols resting under the line's cells.
    void FindWin(const std::vector<PayLine>& payTable);
    // The same search over the rows the index (synced with payTable) offers for the line's first symbol.
    void FindWin(const std::vector<PayLine>& payTable, const PaytableIndex& index);
    std::optional<WinData> GetPayLineWin(const PayLine& payLine) const;
    bool IsWinningLine() const { return win.has_value(); }
    int WonCoins() const { return win ? win->pay : 0; }
    int WonSpins() const { return win ? win->freeSpins : 0; }
    void ResetLineWinning() { win.reset(); }

    // The twin over the ids written into the cells.
    void FindWinCalc(const std::vector<PayLine>& payTable);
    void FindWinCalc(const std::vector<PayLine>& payTable, const PaytableIndex& index);
    std::optional<WinDataCalc> GetPayLineWinCalc(const PayLine& payLine) const;
    bool IsWinningLineCalc() const { return winCalc.has_value(); }

    // Path text: the row index of the line's cell on every reel, each followed by ";".
    std::string RaycastersIndexesToString();
    // Takes the cells named by setRaycastersString when the text fits the reels; otherwise logs why
    // and leaves the line as it is. Returns whether the line changed.
    bool SetRaycastersFromString();
    // The entries of a path text that are whole numbers written with digits (and a decimal point
    // followed only by zeros); everything else is dropped. unreadable, when given, receives the first
    // dropped entry ("" when none was).
    static std::vector<int> ParseRaycastersIndexes(const std::string& text,
                                                   std::string* unreadable = nullptr);
    static std::string IndexesToString(const std::vector<int>& indexes);

    // The symbol ids under the line's cells (below -1 for a cell that found no symbol or is missing).
    // Returns the number of reels written, or -1 when the line crosses more reels than ids can hold.
    int ReadSymbolIds(int* ids, int capacity) const;

    void OnDestroy() override;

private:
    void FindWinIn(const std::vector<PayLine>& payTable, const PaytableIndex* index);
    void FindWinCalcIn(const std::vector<PayLine>& payTable, const PaytableIndex* index);
    Connection buttonConnection_;
    Connection selectionConnection_;
};

}  // namespace Norq
