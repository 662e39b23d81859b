/*
 * Finds what the window wins and keeps it as marks: a win on each winning line and one scatter win
 * held here. The marks come either from SearchWinSymbols, which evaluates the resting symbols, or
 * from MarkOutcome, which copies a spin resolved beforehand. The sums, multipliers and win lists
 * only read those marks, so one of the two has to run first. The Calc methods form a separate path
 * with results of their own, filled by SearchWinCalc. Both paths work on tables and reels that
 * InitCalc copies from the machine.
 */
#include "spin/WinController.h"

#include <algorithm>
#include <climits>

#include "core/LineBehavior.h"
#include "core/LinesController.h"
#include "core/RayCaster.h"
#include "core/SlotGroupBehavior.h"
#include "core/SlotSymbol.h"
#include "platform/GameObject.h"
#include "spin/JackPot.h"
#include "spin/SlotController.h"
#include "spin/SlotControls.h"

namespace Norq {

namespace {
// Zero and negative values count as 1, so a row without a multiplier does not wipe out the
// product.
int AsMultiplier(int m) {
    return m <= 1 ? 1 : m;
}
// Products of many multipliers saturate instead of wrapping round.
void MulInto(int& product, int m) {
    // Multiplied in 64 bits, where two ints cannot overflow: 100000 times 100000 is 10000000000
    // and is stored as INT_MAX, 2147483647.
    const long long p = static_cast<long long>(product) * AsMultiplier(m);
    product = p > INT_MAX ? INT_MAX : static_cast<int>(p);
}
// Sums of many line wins saturate too: all paths of a tall machine times a large pay exceed an int.
void AddInto(int& sum, long long v) {
    const long long s = static_cast<long long>(sum) + v;
    sum = s > INT_MAX ? INT_MAX : (s < INT_MIN ? INT_MIN : static_cast<int>(s));
}
}  // namespace

// The offset places this after the machine, whose fields InitCalc copies.
int WinController::StartOrder() const {
    return SlotController::kStartOrder + 10;
}

// The tables and the reel list are copies, so later changes on the machine show up here only after
// another call. A linesController that is already set is kept. Without a machine on the object the
// other fields stay as they were.
void WinController::InitCalc() {
    SlotController* sc = GetComponent<SlotController>();
    slot = sc;
    if (!sc) return;
    controls = sc->controls;
    payTable = sc->payTableFull;
    slotGroupsBeh = sc->slotGroupsBeh;
    scatter_id = sc->scatter_id;
    useScatter = sc->useScatter;
    scatterPayTable = sc->scatterPayTable;
    particlesStars = sc->particlesStars;
    bottomJumpTarget = sc->bottomJumpTarget;
    topJumpTarget = sc->topJumpTarget;
    if (!linesController) linesController = sc->gameObject()->GetComponentInChildren<LinesController>(true);
}

std::vector<LineBehavior*> WinController::AllLines() const {
    std::vector<LineBehavior*> out;
    if (const LinesController* lc = linesController.get())
        for (const auto& w : lc->Lines)
            if (LineBehavior* l = w.get()) out.push_back(l);
    return out;
}

// Visits the lines in list order and skips those that are gone. Without a lines controller nothing
// is visited, so sums stay 0 and products stay 1.
template <class F>
void WinController::ForEachLine(F&& f) const {
    if (const LinesController* lc = linesController.get())
        for (const auto& w : lc->Lines)
            if (LineBehavior* l = w.get()) f(l);
}

// Clears the line, scatter and jackpot marks. scatterWinCalc is not touched; SearchWinCalc resets
// it itself.
void WinController::ResetWin() {
    ForEachLine([](LineBehavior* l) { l->ResetLineWinning(); });
    scatterWinSymbols.clear();
    scatterWin_.reset();
    if (SlotControls* c = controls.get())
        for (JackPot* j : c->jackPots()) j->ResetWin();
}

// Lines that are not selected are passed over, not cleared, so a win marked on them earlier stays
// until ResetWin or MarkOutcome removes it.
void WinController::SearchWinSymbols() {
    // The index has to match the paytable before any line searches with it.
    index_.Sync(payTable);
    ForEachLine([this](LineBehavior* l) {
        if (l->IsSelected) l->FindWin(payTable, index_);
    });

    std::vector<Weak<SlotSymbol>> scatters;
    for (const auto& w : slotGroupsBeh) {
        const SlotGroupBehavior* reel = w.get();
        if (!reel) continue;
        for (const auto& rcw : reel->rayCasters) {
            const RayCaster* rc = rcw.get();
            SlotSymbol* s = rc ? rc->Symbol() : nullptr;
            if (s && s->IconID == scatter_id) scatters.emplace_back(s);
        }
    }
    scatterWin_.reset();
    if (useScatter) {
        const int count = static_cast<int>(scatters.size());
        // The count must match a row exactly: with rows for 3 and 4 scatters, 5 scatters win
        // nothing. If two rows share a count, the later one replaces the earlier.
        for (const ScatterPay& row : scatterPayTable)
            if (row.scattersCount > 0 && row.scattersCount == count)
                scatterWin_.emplace(scatters, row.freeSpins, row.pay, row.payMult, row.freeSpinsMult,
                                    row.WinEvent);
    }
    // The symbols are kept only when a row paid. The win took its own copy above, so the list can
    // be moved here.
    if (scatterWin_)
        scatterWinSymbols = std::move(scatters);
    else
        scatterWinSymbols.clear();
}

// Replaces the line and scatter marks with those of the outcome and leaves the jackpots alone.
// Line wins whose index has no line here are skipped.
void WinController::MarkOutcome(const SpinOutcome& outcome, const SlotMath& math) {
    // Outcome values have 64 bits but the marks hold ints: 5000000000 becomes 2147483647.
    auto toInt = [](std::int64_t v) {
        return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
    };
    // A position outside the window gives an empty reference instead of being dropped, so the
    // symbol list keeps one entry for each cell of the win.
    auto cell = [this](int reel, int row) -> Weak<SlotSymbol> {
        if (reel < 0 || reel >= static_cast<int>(slotGroupsBeh.size())) return {};
        const SlotGroupBehavior* r = slotGroupsBeh[reel].get();
        if (!r || row < 0 || row >= static_cast<int>(r->rayCasters.size())) return {};
        const RayCaster* rc = r->rayCasters[row].get();
        return Weak<SlotSymbol>(rc ? rc->Symbol() : nullptr);
    };
    ForEachLine([](LineBehavior* l) { l->ResetLineWinning(); });
    const LinesController* lc = linesController.get();
    for (const LineWin& w : outcome.lineWins) {
        if (!lc || w.line < 0 || w.line >= static_cast<int>(lc->Lines.size())) continue;
        LineBehavior* line = lc->Lines[w.line].get();
        if (!line) continue;
        std::vector<Weak<SlotSymbol>> symbols;
        for (std::size_t k = 0; k < w.reels.size() && k < w.cellRows.size(); ++k)
            symbols.push_back(cell(w.reels[k], w.cellRows[k]));
        // A row index outside the table still marks the win, but with an empty event.
        const bool hasRow = w.payRow >= 0 && w.payRow < static_cast<int>(math.payTableFull.size());
        line->win.emplace(std::move(symbols), toInt(w.freeSpins), toInt(w.pay), toInt(w.payMult),
                          toInt(w.freeSpinsMult),
                          hasRow ? math.payTableFull[w.payRow].LineEvent : SceneEvent{});
    }
    scatterWin_.reset();
    scatterWinSymbols.clear();
    if (const auto& s = outcome.scatterWin) {
        std::vector<Weak<SlotSymbol>> symbols;
        for (std::size_t k = 0; k < s->reels.size() && k < s->cellRows.size(); ++k)
            symbols.push_back(cell(s->reels[k], s->cellRows[k]));
        const bool hasRow =
            s->scatterRow >= 0 && s->scatterRow < static_cast<int>(math.scatterPayTable.size());
        // The symbols are passed as a copy because the same list is moved into scatterWinSymbols
        // next.
        scatterWin_.emplace(symbols, toInt(s->freeSpins), toInt(s->pay), toInt(s->payMult),
                            toInt(s->freeSpinsMult),
                            hasRow ? math.scatterPayTable[s->scatterRow].WinEvent : SceneEvent{});
        scatterWinSymbols = std::move(symbols);
    }
}

// Not a plain query: GetJackPotWin makes every jackpot search again. All three outputs are filled
// whatever the others hold.
bool WinController::HasAnyWinn(bool& hasLineWin, bool& hasScatterWin, std::vector<JackPot*>& jackPotWin) {
    hasLineWin = GetWinLinesCount() > 0;
    hasScatterWin = useScatter && HasScatterWin();
    jackPotWin = GetJackPotWin();
    return hasLineWin || hasScatterWin || !jackPotWin.empty();
}

std::vector<JackPot*> WinController::GetJackPotWin() {
    std::vector<JackPot*> won;
    if (SlotControls* c = controls.get())
        for (JackPot* j : c->jackPots()) {
            // The search has to come first, as HaveWin is asked about its result.
            j->SearchWin();
            if (j->HaveWin()) won.push_back(j);
        }
    return won;
}

std::int64_t WinController::GetLineWinCoins() const {
    std::int64_t sum = 0;
    ForEachLine([&sum](const LineBehavior* l) { sum = CoinMath::Add(sum, l->WonCoins()); });
    return sum;
}

// The scatter's free spins are added as they are; the free spin multiplier is a separate figure.
std::int64_t WinController::GetWinSpins() const {
    std::int64_t sum = 0;
    ForEachLine([&sum](const LineBehavior* l) { sum = CoinMath::Add(sum, l->WonSpins()); });
    if (scatterWin_) sum = CoinMath::Add(sum, scatterWin_->freeSpins);
    return sum;
}

// Multipliers of the winning lines and the scatter multiply each other rather than add up. With no
// win the result is 1.
std::int64_t WinController::GetPayMultiplier() const {
    std::int64_t m = 1;
    ForEachLine([&m](const LineBehavior* l) {
        if (l->IsWinningLine()) m = CoinMath::Mul(m, CoinMath::Multiplier(l->win->payMult));
    });
    if (scatterWin_) m = CoinMath::Mul(m, CoinMath::Multiplier(scatterWin_->payMult));
    return m;
}

std::int64_t WinController::GetFreeSpinsMultiplier() const {
    std::int64_t m = 1;
    ForEachLine([&m](const LineBehavior* l) {
        if (l->IsWinningLine()) m = CoinMath::Mul(m, CoinMath::Multiplier(l->win->freeSpinsMult));
    });
    if (scatterWin_) m = CoinMath::Mul(m, CoinMath::Multiplier(scatterWin_->freeSpinsMult));
    return m;
}

std::vector<LineBehavior*> WinController::GetWinLines() const {
    std::vector<LineBehavior*> out;
    for (LineBehavior* l : AllLines())
        if (l->IsWinningLine()) out.push_back(l);
    return out;
}

int WinController::GetWinLinesCount() const {
    int n = 0;
    ForEachLine([&n](const LineBehavior* l) { n += l->IsWinningLine(); });
    return n;
}

// Works on a list gathered beforehand. The win is checked again before each event because a
// listener of an earlier one may have reset it.
void WinController::StartLineEvents() const {
    for (const LineBehavior* l : GetWinLines())
        if (l->win) l->win->winEvent.Invoke();
}

// Differs from SearchWinSymbols in its input: lines count when their object is active, selected or
// not, and scatters are counted by the ID held in each ray caster instead of by the symbol found
// there. Inactive lines lose their old result so that the sums below leave them out.
void WinController::SearchWinCalc() {
    index_.Sync(payTable);
    ForEachLine([this](LineBehavior* l) {
        if (l->gameObject()->activeInHierarchy())
            l->FindWinCalc(payTable, index_);
        else
            l->winCalc.reset();
    });
    int count = 0;
    for (const auto& w : slotGroupsBeh)
        if (const SlotGroupBehavior* reel = w.get())
            for (const auto& rcw : reel->rayCasters)
                if (const RayCaster* rc = rcw.get(); rc && rc->ID == scatter_id) ++count;
    scatterWinCalc.reset();
    if (useScatter)
        for (const ScatterPay& row : scatterPayTable)
            if (row.scattersCount > 0 && row.scattersCount == count)
                scatterWinCalc = WinDataCalc(count, row.freeSpins, row.pay, row.payMult);
}

int WinController::GetLineWinSpinsCalc() const {
    int sum = 0;
    ForEachLine([&sum](const LineBehavior* l) { AddInto(sum, l->winCalc ? l->winCalc->freeSpins : 0); });
    return sum;
}

// Saturates at the int limit: 2000000000 plus 500000000 gives 2147483647.
int WinController::GetLineWinCoinsCalc() const {
    int sum = 0;
    ForEachLine([&sum](const LineBehavior* l) { AddInto(sum, l->winCalc ? l->winCalc->pay : 0); });
    return sum;
}

// Line multipliers of 2, 3 and 0 give 6, as the 0 counts as 1. The scatter's multiplier is not
// included.
int WinController::GetLinePayMultiplierCalc() const {
    int m = 1;
    ForEachLine([&m](const LineBehavior* l) {
        if (l->winCalc) MulInto(m, l->winCalc->payMult);
    });
    return m;
}

int WinController::GetScatterPayMultiplierCalc() const {
    return scatterWinCalc ? AsMultiplier(scatterWinCalc->payMult) : 1;
}

// Counts results by their presence, so a line whose row pays no coins counts as well.
int WinController::GetWinLinesCountCalc() const {
    int n = 0;
    ForEachLine([&n](const LineBehavior* l) { n += l->winCalc.has_value(); });
    return n;
}

}  // namespace Norq
