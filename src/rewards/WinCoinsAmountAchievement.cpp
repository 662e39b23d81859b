/*
 * Stored progress is loaded first, because it decides whether wins are still listened to; each
 * counted win adds its coins.
 */
#include "rewards/WinCoinsAmountAchievement.h"

#include "progression/GameEvents.h"

namespace Norq {

void WinCoinsAmountAchievement::Load() {
    LoadRewardReceived();
    LoadCurrentCount();
    if (CurrentCount() < targetCount)
        Listen(GameEvents::WinCoinsEvent(), [this](const std::string& machineID, std::int64_t coins) {
            if (Counts(machineID)) IncCurrentCount(coins);
        });
    AddRewardHandler();
}

}  // namespace Norq
