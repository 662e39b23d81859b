#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Template.h"
#include "rewards/GameReward.h"

namespace Norq {

// Opens the daily reward window a moment after the scene starts when a reward is waiting.
class DailyRewardGUIController : public Component {
public:
    Template dailyRewardPUPrefab;
    GameReward reward;
    std::vector<GameReward> rewards;
    int rewDay = -1;
    // Seconds between the scene's start and the window.
    float popUpDelay = 1.5f;

    void Start() override;
    // Opens the window after delay seconds if a reward is still waiting then.
    void ShowRewardPopUp(float delay);

private:
    Routine StartC();
    Routine ShowRewardPopUpC(float delay);
};

}  // namespace Norq
