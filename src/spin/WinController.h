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

    // ---- Win presentation (SEAM, spin/WinControllerPresentation.cpp) ----
    std::string winTag = "spritescale";
    // Seconds each line (and the scatters, each jackpot) is shown; never below 3.
    float lineWinShowTime = 5;
    WinLineFlashing winLineFlashing{1};
    void WinEffectsShow(bool flashingLines, bool showSymbolParticles);
    void HideAllLines();
    void WinShowCancel();
    // One pass over the win with callbacks; completeCallBack runs at its end.
    void WinSymbolShow(WinLineFlashing flashLine, std::function<void(const WinData&)> lineWinCallBack,
                       std::function<void()> scatterWinCallBack, std::function<void()> jackPotWinCallBack,
                       std::function<void()> completeCallBack);

private:
    Routine WinSymbolShowOnceC(std::function<void(const WinData&)> lineWinCallBack,
                               std::function<void()> scatterWinCallBack,
                               std::function<void()> jackPotWinCallBack,
                               std::function<void()> completeCallBack);
    std::uint64_t showRoutine_ = 0;
    std::vector<LineBehavior*> AllLines() const;
    template <class F>
    void ForEachLine(F&& f) const;
    std::optional<WinData> scatterWin_;
    PaytableIndex index_;
};

}  // namespace Norq
