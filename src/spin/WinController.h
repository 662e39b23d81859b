#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/WinData.h"
#include "core/math/PayLine.h"
#include "core/math/ScatterPay.h"
#include "core/math/SpinResolver.h"
#include "core/math/WinDataCalc.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Template.h"
#include "util/TweenSeq.h"

namespace Norq {

class JackPot;
class LineBehavior;
class LinesController;
class SlotControls;
class SlotController;
class SlotGroupBehavior;
class SlotSymbol;
enum class WinLineFlashing;

// Evaluates the window after a spin: the best paytable row of every selected line and the scatters
// anywhere in the window. Results count in units of one line bet; the spin sequence applies the bet and
// the multipliers of the whole spin. It sits on the machine's object and starts after the machine.
// The progressive jackpots join the evaluation once they exist; until then no jackpot is ever won.
class WinController : public Component {
public:
    Weak<SlotController> slot;
    Weak<SlotControls> controls;
    Weak<LinesController> linesController;
    std::vector<PayLine> payTable;
    std::vector<ScatterPay> scatterPayTable;
    std::vector<Weak<SlotGroupBehavior>> slotGroupsBeh;
    int scatter_id = 0;
    bool useScatter = false;
    std::vector<Weak<SlotSymbol>> scatterWinSymbols;
    std::optional<WinDataCalc> scatterWinCalc;
    Template particlesStars;
    Weak<GameObject> bottomJumpTarget, topJumpTarget;

    int StartOrder() const override;
    void Start() override { InitCalc(); }

    void InitCalc();
    void ResetWin();
    void SearchWinSymbols();
    // The marks of a spin already resolved: the winning lines with the cells of their rows and the
    // scatter win, on the symbols now resting in the window.
    void MarkOutcome(const SpinOutcome& outcome, const SlotMath& math);
    bool HasAnyWinn(bool& hasLineWin, bool& hasScatterWin, std::vector<JackPot*>& jackPotWin);
    bool HasScatterWin() const { return scatterWin_.has_value(); }
    const std::optional<WinData>& scatterWin() const { return scatterWin_; }
    std::vector<JackPot*> GetJackPotWin();
    // Sums and products of the marked wins, in 64 bits under the one saturating coin rule.
    std::int64_t GetLineWinCoins() const;
    std::int64_t GetScatterWinCoins() const { return scatterWin_ ? CoinMath::Clamp(scatterWin_->pay) : 0; }
    std::int64_t GetWinCoins() const { return CoinMath::Add(GetLineWinCoins(), GetScatterWinCoins()); }
    std::int64_t GetWinSpins() const;
    std::int64_t GetPayMultiplier() const;
    std::int64_t GetFreeSpinsMultiplier() const;
    std::vector<LineBehavior*> GetWinLines() const;
    int GetWinLinesCount() const;
    void StartLineEvents() const;

    // The id-based twin over the ids written into the window cells; every active line counts.
    void SearchWinCalc();
    int GetLineWinSpinsCalc() const;
    int GetLineWinCoinsCalc() const;
    int GetLinePayMultiplierCalc() const;
    int GetScatterWinSpinsCalc() const { return scatterWinCalc ? scatterWinCalc->freeSpins : 0; }
    int GetScatterWinCoinsCalc() const { return scatterWinCalc ? scatterWinCalc->pay : 0; }
    int GetScatterPayMultiplierCalc() const;
    int GetWinLinesCountCalc() const;

    // ---- Win presentation (spin/WinControllerPresentation.cpp) ----
    std::string winTag = "spritescale";
    // Seconds each line (and the scatters, each jackpot) is shown; never below 3.
    float lineWinShowTime = 5;
    WinLineFlashing winLineFlashing{1};
    // The running single pass and the repeating one.
    TweenSeq onceTS, contTS;
    void OnDestroy() override { WinShowCancel(); }
    void WinEffectsShow(bool flashingLines, bool showSymbolParticles);
    void HideAllLines();
    void WinShowCancel();
    // The repeating show: one pass reporting to the callbacks (completeCallBack at its end), then the
    // same picture again and again, silently, until WinShowCancel.
    void WinSymbolShow(WinLineFlashing flashLine, std::function<void(const WinData&)> lineWinCallBack,
                       std::function<void()> scatterWinCallBack, std::function<void()> jackPotWinCallBack,
                       std::function<void()> completeCallBack);
    void WinSymbolShowContinuous(std::function<void(const WinData&)> lineWinCallBack,
                                 std::function<void()> scatterWinCallBack,
                                 std::function<void()> jackPotWinCallBack,
                                 std::function<void()> completeCallBack);
    void WinSymbolShowOnce(std::function<void(const WinData&)> lineWinCallBack,
                           std::function<void()> scatterWinCallBack, std::function<void()> jackPotWinCallBack,
                           std::function<void()> completeCallBack);
    // Whether a show runs, and whether it is still in the pass that reports to its callbacks.
    bool ShowRunning() const { return showState_ != ShowState::Idle; }
    bool InFirstPass() const { return showState_ == ShowState::FirstPass; }
    // Passes completed since the show began (the first one included).
    int PassesShown() const { return passes_; }

    // One payline's part of the show: every symbol of its win shows its win object for playTime, then
    // they all go; comleteCallBack gets the win (none at once for a line without symbols).
    void LineWinPlay(LineBehavior* line, const std::string& tag, float playTime,
                     std::function<void(const WinData*)> comleteCallBack);
    static void LineWinCancel(LineBehavior* line);
    void ShowWinSymbolsParticles(LineBehavior* line, bool activate);

private:
    enum class ShowState { Idle, FirstPass, Cycling };
    ShowState showState_ = ShowState::Idle;
    int passes_ = 0;
    // Stops every pass still able to continue: a pass of a cancelled show ends quietly.
    std::uint64_t showGeneration_ = 0;
    void CancelPassObjects();
    TweenAction LineStep(LineBehavior* line, bool flash, std::function<void(const WinData&)> lineWinCallBack);
    std::vector<LineBehavior*> AllLines() const;
    template <class F>
    void ForEachLine(F&& f) const;
    std::optional<WinData> scatterWin_;
    PaytableIndex index_;
};

}  // namespace Norq
