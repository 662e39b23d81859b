#include "spin/LevelGUIController.h"

#include <limits>

#include "platform/GameObject.h"
#include "progression/SlotPlayer.h"
#include "ui/GuiController.h"
#include "ui/WarningMessController.h"
#include "util/CoinMath.h"
#include "util/SimpleTween.h"
#include "util/TextExtension.h"

namespace Norq {

SlotPlayer* LevelGUIController::MPlayer() {
    return SlotPlayer::Instance();
}

GuiController* LevelGUIController::MGui() {
    return GuiController::Instance();
}

void LevelGUIController::Start() {
    StartCoroutine(StartC());
}

Routine LevelGUIController::StartC() {
    while (!MPlayer()) co_await WaitForEndOfFrame{};
    SlotPlayer* player = MPlayer();
    Listen(player->ChangeLevelProgressEvent, [this](float p) { ChangeLevelProgressHandler(p); });
    Listen(player->ChangeLevelEvent,
           [this](int l, std::int64_t reward, bool use) { ChangeLevelHandler(l, reward, use); });
    RefreshLevel();

    const int now = player->Level();
    // Whatever was not collected yet (levels gained with no display on screen, a box closed or a game
    // stopped before COLLECT) is offered now, all together.
    if (const std::int64_t pending = player->PendingLevelReward(now); pending > 0)
        ShowLevelRewardPopUp(now, pending);
    gameStarted = true;
    level = now;
}

void LevelGUIController::OnDestroy() {
    if (levelTweenId) SimpleTween::Cancel(levelTweenId, false);
    levelTweenId = 0;
}

void LevelGUIController::SetBar(float value) {
    if (ProgressSlider* s = progressSlider.get()) s->SetFillAmount(value);
}

void LevelGUIController::RefreshLevel() {
    // The running tween goes first, or two tweens would write the bar at once.
    SimpleTween::Cancel(levelTweenId, false);
    levelTweenId = 0;
    SlotPlayer* player = MPlayer();
    if (!player) return;
    if (ProgressSlider* slider = progressSlider.get()) {
        levelxp = player->LevelProgress();
        // Only a rise is animated. A fall, as when a new level starts from low progress, sets the
        // bar at once.
        if (levelxp > oldLevelxp) {
            const Weak<LevelGUIController> self(this);
            auto* t = SimpleTween::Value(slider->gameObject(), oldLevelxp, levelxp, kBarTweenTime)
                          ->SetOnUpdate([self](float v) {
                              if (LevelGUIController* c = self.get()) {
                                  // Storing the value of each step lets a tween that is cut short
                                  // be followed by one from where the bar stands. Progress runs to
                                  // 100, the bar to 1.
                                  c->oldLevelxp = v;
                                  c->SetBar(v / 100);
                              }
                          });
            levelTweenId = t->ID;
        } else {
            SetBar(levelxp / 100);
            oldLevelxp = levelxp;
        }
    }
    TextExtension::SetText(LevelNumberText.get(), levelNumberPrefix + std::to_string(player->Level()));
}

void LevelGUIController::ChangeLevelProgressHandler(float) {
    RefreshLevel();
}

void LevelGUIController::ChangeLevelHandler(int newLevel, std::int64_t reward, bool useLevelReward) {
    RefreshLevel();
    level = newLevel;
    if (reward <= 0 || !useLevelReward) return;
    SlotPlayer* player = MPlayer();
    // The box offers what is still unpaid up to this level, earlier levels' rewards included.
    const std::int64_t pending = player ? player->PendingLevelReward(newLevel) : 0;
    if (pending > 0) ShowLevelRewardPopUp(newLevel, pending);
}

void LevelGUIController::ShowLevelRewardPopUp(int newLevel, std::int64_t reward) {
    // A box still waiting for COLLECT takes the newer level over: one box pays everything once.
    if (WarningMessController* open = rewardBox_.get(); open && !open->close && rewardLevel_) {
        *rewardLevel_ = newLevel;
        open->SetCaption(std::to_string(reward));
        open->SetMessageText(std::to_string(newLevel));
        open->RefreshWindow();
        return;
    }
    GuiController* gui = MGui();
    if (!gui || !LevelUpCongratulationPrefab) return;
    // The reward is paid from the wallet's own record of unpaid levels, so the box can be closed or
    // the game stopped before COLLECT without losing it, and a second COLLECT pays nothing more.
    rewardLevel_ = std::make_shared<int>(newLevel);
    rewardBox_ = gui->CreateMessage(
        LevelUpCongratulationPrefab, std::to_string(reward), std::to_string(newLevel),
        [upTo = rewardLevel_] {
            if (SlotPlayer* p = MPlayer()) p->TakeLevelReward(*upTo);
        },
        nullptr, nullptr);
}

}  // namespace Norq
