#include "rewards/SpinsCountAchievement.h"

#include "progression/GameEvents.h"

namespace Norq {

void SpinsCountAchievement::Load() {
    LoadRewardReceived();
    LoadCurrentCount();
    // A goal already reached has nothing more to count in this run.
    if (CurrentCount() < targetCount)
        Listen(GameEvents::SpinEvent(), [this](const std::string& machineID) {
            if (Counts(machineID)) IncCurrentCount();
        });
    AddRewardHandler();
}

}  // namespace Norq
