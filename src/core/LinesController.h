#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Template.h"

namespace Norq {

class LineBehavior;
class RayCaster;
class LineControls;
class ReelMachine;

// Owns the machine's paylines, ordered by number, and keeps the first n of them selected as the
// controls' line count says. Without controls it applies the count itself, with the same clamping.
class LinesController : public Component {
public:
    Weak<ReelMachine> slot;
    Weak<LineControls> controls;
    bool createAllPossibleLines = false;
    bool selectAllLines = true;
    Template slotLineRendererPrefab;
    bool burnLinesAtStart = true;
    Template winTextPrefab;
    bool showWinText = false;
    float burnDelay = 0;
    std::vector<Weak<LineBehavior>> Lines;

    int LinesCount() const { return static_cast<int>(Lines.size()); }
    bool ControlActivity() const { return controlActivity_; }
    LineBehavior* Line(int i) const;

    void Start() override;

    void SelectAllLines(bool burn);
    void SelectFirstLine(bool burn);
    void ChangeSelectedLinesHandler(int newCount, bool burn);
    void LineButton_Click(LineBehavior* line);
    void SetControlActivity(bool activity);
    void HideAllLines();
    LineBehavior* CreateLine(const std::vector<Weak<RayCaster>>& raycasters, int number);
    // Every path through the window, counts = window cells per reel; digits are 1-based rows, 0 for a
    // reel without cells. The last reel runs fastest.
    static std::vector<std::vector<int>> CreateRCCombos(const std::vector<int>& counts);
    int SelectedLinesCount() const { return selected_; }

private:
    void SetCount(int count, bool burn);
    bool controlActivity_ = true;
    int selected_ = 0;
};

}  // namespace Norq
