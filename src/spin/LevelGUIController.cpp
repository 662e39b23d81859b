/*
 * Keeps a level number and progress bar in step with the player and offers coins for levels
 * gained. A coroutine waits for the player, subscribes to its two events, draws the display once
 * and then compares the player's level with the one remembered from earlier scenes. Both events
 * redraw through RefreshLevel, and both reward paths end in the same message box.
 */
#include "spin/LevelGUIController.h"

#include <limits>

#include "platform/GameObject.h"
#include "progression/SlotPlayer.h"
#include "ui/GuiController.h"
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
    if (gameStarted) {
        // Levels gained since the last one seen are paid together: last seen 3, now 5 and a reward
        // of 100 offer 200. The first display of a run skips this, as it has no earlier level to
        // compare with.
        if (level < now && player->UseLevelUpReward() && player->LevelUpReward() > 0) {
            // A reward beyond the 64-bit range is offered as the most there can be, not a wrapped sum.
            const std::int64_t reward =
                CoinMath::Mul(player->LevelUpReward(), static_cast<std::int64_t>(now) - level);
            ShowLevelRewardPopUp(now, reward);
        }
    } else {
        gameStarted = true;
    }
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
    // Remembered here so that the next scene start does not offer this level again.
    level = newLevel;
    if (reward > 0 && useLevelReward) ShowLevelRewardPopUp(newLevel, reward);
}

void LevelGUIController::ShowLevelRewardPopUp(int newLevel, std::int64_t reward) {
    GuiController* gui = MGui();
    if (!gui || !LevelUpCongratulationPrefab) return;
    gui->CreateMessage(
        LevelUpCongratulationPrefab, std::to_string(reward), std::to_string(newLevel),
        [reward] {
            // The coins are added in the box's callback, not when it opens. The player is looked
            // up at that moment, and the reward is held by value, so this display may be gone by
            // then.
            if (SlotPlayer* p = MPlayer()) p->AddCoins(reward);
        },
        nullptr, nullptr);
}

}  // namespace Norq
