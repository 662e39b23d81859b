#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/EngineSlot.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Template.h"
#include "platform/UIText.h"
#include "ui/ProgressSlider.h"
#include "ui/WarningMessController.h"

namespace Norq {

class GuiController;
class SlotPlayer;

// The player's level with its progress bar, and the reward box of a level-up. Rewards not collected
// yet (levels gained where no level display was on screen, or a game stopped before COLLECT) are
// offered at the next scene start, all together.
class LevelGUIController : public Component {
public:
    Weak<UIText> LevelNumberText;
    Weak<ProgressSlider> progressSlider;
    // A message box (WarningMessController): caption = the reward, message = the new level.
    Template LevelUpCongratulationPrefab;
    std::string levelNumberPrefix;
    int levelTweenId = 0;
    float levelxp = 0;
    float oldLevelxp = 0;

    // For the whole run (of the running engine): whether a level display has started yet, and the
    // player level seen last (at a scene start or a level-up).
    struct GameStartedTag;
    struct LevelTag;
    static constexpr EngineSlot<GameStartedTag, bool, false> gameStarted{};
    static constexpr EngineSlot<LevelTag, int, 0> level{};

    static constexpr float kBarTweenTime = 0.3f;

    static SlotPlayer* MPlayer();
    static GuiController* MGui();

    void RefreshLevel();
    void ShowLevelRewardPopUp(int newLevel, std::int64_t reward);
    void ChangeLevelHandler(int newLevel, std::int64_t reward, bool useLevelReward);
    void ChangeLevelProgressHandler(float newProgress);

    void Start() override;
    void OnDestroy() override;

private:
    Routine StartC();
    void SetBar(float value);

    // The level-up box on screen and the level up to which its COLLECT pays.
    Weak<WarningMessController> rewardBox_;
    std::shared_ptr<int> rewardLevel_;
};

}  // namespace Norq
