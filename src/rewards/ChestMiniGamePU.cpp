#include "rewards/ChestMiniGamePU.h"

#include <algorithm>
#include <limits>

#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "platform/UIButton.h"
#include "progression/SlotPlayer.h"
#include "util/ListWrapper.h"
#include "util/ParallelTween.h"
#include "util/SettingsStoreExtension.h"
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

bool ChestMiniGamePU::HasWaitingGame(const std::string& key) {
    return !key.empty() && SettingsStore::HasKey(key);
}

std::vector<std::int64_t> ChestMiniGamePU::DrawPrizes(std::size_t count) {
    const auto waiting = SettingsStoreExtension::GetObject(saveKey, ListWrapperStruct<std::int64_t>{}).list;
    const bool sane =
        waiting.size() == count && std::all_of(waiting.begin(), waiting.end(), [&](std::int64_t c) {
            return c >= minCoinsInChest && c <= maxCoinsInChest;
        });
    if (sane) return waiting;
    std::vector<std::int64_t> prizes;
    for (std::size_t k = 0; k < count; ++k)
        prizes.push_back(Random::Range(minCoinsInChest, maxCoinsInChest + 1));
    SettingsStoreExtension::SetObject(saveKey, ListWrapperStruct<std::int64_t>(prizes));
    return prizes;
}

void ChestMiniGamePU::RefreshWindow() {
    OnValidate();
    SetBlocker(true);
    ParallelTween popUps;
    chests.clear();
    for (ChestBehavior* c : gameObject()->GetComponentsInChildren<ChestBehavior>()) chests.emplace_back(c);
    // The same chests as before a stop: opening the window again is no second draw.
    const std::vector<std::int64_t> prizes = DrawPrizes(chests.size());
    // A window closed without a pick gives its chests up.
    // (The window manager destroys the window first among the close handlers: this one holds no
    // reference to it.)
    CloseEvent.AddPermanent([key = saveKey, picked = picked_](PopUpsController*) {
        if (!*picked && !key.empty()) SettingsStore::DeleteKey(key);
    });
    float delay = 0;
    for (std::size_t k = 0; k < chests.size(); ++k) {
        const Weak<ChestBehavior>& handle = chests[k];
        ChestBehavior* chest = handle.get();
        popUps.Add([handle, delay](std::function<void()> next) {
            if (ChestBehavior* c = handle.get())
                c->ScaleOut(std::move(next), delay);
            else
                next();
        });
        chest->SetCoins(prizes[k]);
        chest->SetCoinsFountain(coinsFountain.get());
        if (UIButton* b = chest->GetComponent<UIButton>())
            Listen(b->onClick, [this, handle] {
                if (ChestBehavior* c = handle.get()) Pick(c);
            });
        delay += kPopUpStep;
    }
    popUps.Start([self = Weak<ChestMiniGamePU>(this)] {
        if (ChestMiniGamePU* w = self.get(); w && !*w->picked_) w->SetBlocker(false);
    });
    PopUpsController::RefreshWindow();
}

void ChestMiniGamePU::Pick(ChestBehavior* chest) {
    // One chest per window, even when a tap gets past the blocker.
    if (*picked_) return;
    SlotPlayer* player = MPlayer();
    if (!player) return;
    *picked_ = true;
    SetBlocker(true);
    {
        // The credit and the end of the waiting game land together.
        SettingsBatch batch;
        player->AddCoins(chest->Coins());
        if (!saveKey.empty()) SettingsStore::DeleteKey(saveKey);
    }
    TweenExt::DelayAction(gameObject(), kCloseDelay, [self = Weak<ChestMiniGamePU>(this)] {
        if (ChestMiniGamePU* w = self.get()) w->CloseWindow();
    });
}

}  // namespace Norq
