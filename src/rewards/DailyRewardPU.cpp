#include "rewards/DailyRewardPU.h"

#include "rewards/DailyRewardController.h"

namespace Norq {

void DailyRewardPU::RefreshWindow() {
    DailyRewardController* controller = DailyRewardController::Instance();
    if (!controller) return;
    rewards_ = controller->Rewards();
    rewDay = controller->RewardDay();
    if (rewDay < 0) return;
    const int today = controller->RewardIndex(rewDay);
    const GameReward* todays = controller->RewardAt(today);
    hasReward_ = todays != nullptr;
    if (todays) reward = *todays;
    int day = 0;
    for (const Weak<DailyRewardLine>& line : dailyRewardLines) {
        if (DailyRewardLine* l = line.get())
            l->SetData(controller->RewardAt(controller->RewardIndex(day)), day, today);
        ++day;
    }
    PopUpsController::RefreshWindow();
}

void DailyRewardPU::Apply_Click() {
    // One take per window: the buttons go off at once, but a second press may already be on its way.
    if (taken_) return;
    taken_ = true;
    if (rewDay >= 0)
        if (DailyRewardController* controller = DailyRewardController::Instance())
            controller->ApplyReward(hasReward_ ? &reward : nullptr);
    SetControlActivity(false);
    CloseWindow(closeDelay);
}

}  // namespace Norq
