/*
 * Starts a timed auto-spin run through the machine's own controls: it sets the spin count, logs
 * the opening balance and bet, presses the auto-spin button and then speeds up game time.
 */
#include <cstdint>
#include <string>

#include "platform/Log.h"
#include "platform/Time.h"
#include "progression/SlotPlayer.h"
#include "spin/AutoSpinButtonBehavior.h"
#include "spin/SlotController.h"
#include "spin/SlotControls.h"

namespace Norq {

std::string SlotController::TestBalanceLine(std::int64_t coins, std::int64_t bet) {
    return "Start TestBallance: " + std::to_string(coins) + " ;bet: " + std::to_string(bet);
}

bool SlotController::Test(int testSpinsCount) {
    SlotControls* c = controls.get();
    AutoSpinButtonBehavior* button = c ? c->AutoSpinButton() : nullptr;
    if (!button) {
        Log::Warning("Test: the machine has no auto-spin button");
        return false;
    }
    c->SetAutoSpinsCount(testSpinsCount);
    // The balance the test starts from: logged before the press charges the first spin.
    const std::int64_t coins = MPlayer() ? MPlayer()->Coins() : 0;
    // The cast comes first so that the whole product is worked out in 64 bits. A line bet of 5 on
    // 20 lines with a hold multiplier of 2 logs 200.
    const std::int64_t bet =
        static_cast<std::int64_t>(c->LineBet()) * c->SelectedLinesCount() * c->HoldMultipler();
    Log::Info(TestBalanceLine(coins, bet));
    button->ClickEvent();
    Time::SetTimeScale(100);
    return true;
}

}  // namespace Norq
