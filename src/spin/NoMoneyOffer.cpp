/*
 * Finds the largest bet a balance still covers and applies it to a machine's controls, or hands
 * the controls to the scene's registered offer. The query and the change share one search over the
 * current coins, line count and hold multiplier, so both follow the same rule. The offer registers
 * itself on Awake, and until then showing one reports false.
 */
#include "spin/NoMoneyOffer.h"

#include <algorithm>

#include "core/LinesController.h"
#include "platform/Engine.h"
#include "progression/SlotPlayer.h"
#include "spin/SlotControls.h"

namespace Norq {

namespace {
struct NoMoneyOfferInstance {
    Weak<NoMoneyOffer> instance;
};

// Zero without a lines controller, which leaves the search nothing to try, so no bet counts as
// covered.
int LinesOf(const SlotControls& c) {
    LinesController* lc = c.linesController.get();
    if (!lc) lc = c.GetComponentInChildren<LinesController>();
    return lc ? lc->LinesCount() : 0;
}

bool Covered(const SlotControls& c, int& lines, int& lineBet) {
    const SlotPlayer* p = SlotPlayer::Instance();
    if (!p) return false;
    return NoMoneyOffer::FindCoveredBet(p->Coins(), LinesOf(c), c.maxLineBet, c.HoldMultipler(), lines,
                                        lineBet);
}
}  // namespace

Weak<NoMoneyOffer>& NoMoneyOffer::InstanceSlot() {
    return Engine::Current().Service<NoMoneyOfferInstance>().instance;
}

void NoMoneyOffer::Awake() {
    InstanceSlot() = this;
}

void NoMoneyOffer::OnDestroy() {
    // A newer offer may have taken the slot already; only the registered one clears it.
    if (InstanceSlot().Is(this)) InstanceSlot().reset();
}

bool NoMoneyOffer::Show(SlotControls& controls) {
    NoMoneyOffer* offer = Instance();
    if (!offer || !offer->showOffer) return false;
    offer->showOffer(controls);
    return true;
}

bool NoMoneyOffer::FindCoveredBet(std::int64_t balance, int maxLines, int maxLineBet, int holdMultiplier,
                                  int& lines, int& lineBet) {
    const std::int64_t hold = std::max(1, holdMultiplier);
    const std::int64_t perLineMax = std::max(1, maxLineBet);
    std::int64_t best = 0;
    for (int l = std::max(0, maxLines); l >= 1; --l) {
        // With balance 100, 9 lines, line bet up to 20 and hold 1: 9 lines give 11 each, total 99;
        // 5 lines give 20 each, total 100, which wins.
        const std::int64_t b = std::min(perLineMax, balance / (hold * l));
        if (b < 1) continue;
        const std::int64_t total = b * l * hold;
        // Counting down, a later equal total has fewer lines: keep the first.
        if (total > best) {
            best = total;
            lines = l;
            lineBet = static_cast<int>(b);
        }
    }
    // On false, lines and lineBet keep the caller's values.
    return best > 0;
}

bool NoMoneyOffer::CanLowerBet(const SlotControls& controls) {
    int lines = 0, lineBet = 0;
    return Covered(controls, lines, lineBet);
}

bool NoMoneyOffer::LowerBetToBalance(SlotControls& controls) {
    int lines = 0, lineBet = 0;
    if (!Covered(controls, lines, lineBet)) return false;
    controls.SetSelectedLinesCount(lines, false);
    controls.SetLineBet(lineBet);
    return true;
}

}  // namespace Norq
