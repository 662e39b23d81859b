/*
 * Stored progress is loaded first, because it decides whether wins are still listened to; each
 * counted win adds one.
 */
#include "rewards/WinCountAchievement.h"

#include "progression/GameEvents.h"

namespace Norq {

void WinCountAchievement::Load() {
    LoadRewardReceived();
    LoadCurrentCount();
    if (CurrentCount() < targetCount)
        Listen(GameEvents::WinEvent(), [this](const std::string& machineID) {
            if (Counts(machineID)) IncCurrentCount();
        });
    AddRewardHandler();
}

}  // namespace Norq
