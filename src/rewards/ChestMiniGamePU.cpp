#include "rewards/ChestMiniGamePU.h"

#include <algorithm>
#include <limits>

#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "platform/UIButton.h"
#include "progression/SlotPlayer.h"
#include "util/ParallelTween.h"
#include "util/TweenExt.h"

namespace Norq {

SlotPlayer* ChestMiniGamePU::MPlayer() {
    return SlotPlayer::Instance();
}

void ChestMiniGamePU::OnValidate() {
    minCoinsInChest = std::max(0, minCoinsInChest);
    // The draw's upper bound is one past the maximum.
    maxCoinsInChest = std::clamp(maxCoinsInChest, minCoinsInChest, std::numeric_limits<int>::max() - 1);
    minCoinsInChest = std::min(minCoinsInChest, maxCoinsInChest);
}

void ChestMiniGamePU::SetBlocker(bool active) {
    if (GameObject* b = touchBlocker.get()) b->SetActive(active);
}

void ChestMiniGamePU::RefreshWindow() {
    OnValidate();
    SetBlocker(true);
    ParallelTween popUps;
    chests.clear();
    for (ChestBehavior* c : gameObject()->GetComponentsInChildren<ChestBehavior>()) chests.emplace_back(c);
    float delay = 0;
    for (const Weak<ChestBehavior>& handle : chests) {
        ChestBehavior* chest = handle.get();
        popUps.Add([handle, delay](std::function<void()> next) {
            if (ChestBehavior* c = handle.get())
                c->ScaleOut(std::move(next), delay);
            else
                next();
        });
        chest->SetCoins(Random::Range(minCoinsInChest, maxCoinsInChest + 1));
        chest->SetCoinsFountain(coinsFountain.get());
        if (UIButton* b = chest->GetComponent<UIButton>())
            Listen(b->onClick, [this, handle] {
                if (ChestBehavior* c = handle.get()) Pick(c);
            });
        delay += kPopUpStep;
    }
    popUps.Start([self = Weak<ChestMiniGamePU>(this)] {
        if (ChestMiniGamePU* w = self.get(); w && !w->picked_) w->SetBlocker(false);
    });
    PopUpsController::RefreshWindow();
}

void ChestMiniGamePU::Pick(ChestBehavior* chest) {
    // One chest per window, even when a tap gets past the blocker.
    if (picked_) return;
    SlotPlayer* player = MPlayer();
    if (!player) return;
    picked_ = true;
    SetBlocker(true);
    {
        SettingsBatch batch;
        player->AddCoins(chest->Coins());
    }
    TweenExt::DelayAction(gameObject(), kCloseDelay, [self = Weak<ChestMiniGamePU>(this)] {
        if (ChestMiniGamePU* w = self.get()) w->CloseWindow();
    });
}

}  // namespace Norq
