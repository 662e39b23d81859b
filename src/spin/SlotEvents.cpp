/*
 * Connects a machine's win events to the fortune wheel, the chest pop-up and level progress, and
 * settles a wheel prize in two steps. Start registers the actions by name, and their connections
 * are held until OnDestroy. The prize first reaches the player as unshown coins, and
 * unshownWheelCoins_ tracks how much of it the balance has yet to show.
 */
#include "spin/SlotEvents.h"

#include <algorithm>

#include "core/math/SceneEvent.h"
#include "platform/Engine.h"
#include "platform/SettingsStore.h"
#include "progression/SlotPlayer.h"
#include "ui/IWindowManager.h"
#include "util/ISoundMaster.h"

namespace Norq {

namespace {
struct SlotEventsInstance {
    Weak<SlotEvents> instance;
};
}  // namespace

Weak<SlotEvents>& SlotEvents::InstanceSlot() {
    return Engine::Current().Service<SlotEventsInstance>().instance;
}

void SlotEvents::Start() {
    // Actions look the component up through this weak reference when they run, so one called after
    // it is gone does nothing.
    const Weak<SlotEvents> self(this);
    auto offer = [this, self](const std::string& name, void (SlotEvents::*action)()) {
        actions_.push_back(SceneActions::Register(name, [self, action] {
            if (SlotEvents* e = self.get()) (e->*action)();
        }));
    };
    offer("ShowFortuneWheel", static_cast<void (SlotEvents::*)()>(&SlotEvents::ShowFortuneWheel));
    offer("ShowChestMiniGame", &SlotEvents::ShowChestMiniGame);
    offer("AddLevelProgress_50", &SlotEvents::AddLevelProgress_50);
    offer("AddLevelProgress_100", &SlotEvents::AddLevelProgress_100);
}

void SlotEvents::OnDestroy() {
    actions_.clear();
    if (unshownWheelCoins_ > 0)
        if (SlotPlayer* p = SlotPlayer::Instance()) p->ShowCredit(unshownWheelCoins_);
    unshownWheelCoins_ = 0;
    // The slot is emptied only while it still names this component, so another one that took it in
    // Awake stays reachable.
    if (InstanceSlot().Is(this)) InstanceSlot().reset();
}

void SlotEvents::AddLevelProgress(float progress) {
    if (SlotPlayer* p = SlotPlayer::Instance()) p->AddLevelProgress(progress);
    if (ISoundMaster* s = ISoundMaster::Instance()) s->PlayClip(0, winCoinsSound);
}

void SlotEvents::ShowChestMiniGame() {
    if (IWindowManager* gui = IWindowManager::Instance()) gui->ShowPopUp(chestsPrefab);
}

void SlotEvents::ShowFortuneWheel() {
    if (ISoundMaster* s = ISoundMaster::Instance()) s->PlayClip(0, bonusSound);
    if (createFortuneWheel) createFortuneWheel(autoStartMiniGame);
}

void SlotEvents::ShowFortuneWheel(bool) {
    ShowFortuneWheel();
}

void SlotEvents::FortuneWheelWunHandler(std::int64_t coins, bool) {
    SlotPlayer* p = SlotPlayer::Instance();
    if (!p || coins <= 0) return;
    SettingsBatch batch;
    p->AddUnshownCoins(coins);
    unshownWheelCoins_ += coins;
}

void SlotEvents::FortuneWheelShownHandler(std::int64_t coins, bool) {
    SlotPlayer* p = SlotPlayer::Instance();
    // Capped by what was credited: with 500 unshown, a report of 800 shows 500, and a repeated
    // report then finds 0 and returns.
    const std::int64_t show = std::min(coins, unshownWheelCoins_);
    if (!p || show <= 0) return;
    unshownWheelCoins_ -= show;
    p->ShowCredit(show);
}

}  // namespace Norq
