#pragma once
#include <vector>

#include "platform/Object.h"
#include "rewards/DailyRewardLine.h"
#include "rewards/GameReward.h"
#include "ui/PopUpsController.h"

namespace Norq {

// The daily reward window: the row of days from the controller's list and the take button.
class DailyRewardPU : public PopUpsController {
public:
    std::vector<Weak<DailyRewardLine>> dailyRewardLines;
    GameReward reward;
    int rewDay = -1;
    // How long the window stays after the take, so the player sees the balance count.
    float closeDelay = 1.5f;

    void RefreshWindow() override;
    // Bound to the take button (and to today's button in the row).
    void Apply_Click();

private:
    std::vector<GameReward> rewards_;
    bool hasReward_ = false;
    bool taken_ = false;
};

}  // namespace Norq
