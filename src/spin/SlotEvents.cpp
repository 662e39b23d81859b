/*
 * Passes win-event actions on to the player, the sound master, the window manager or the wheel
 * hook, skipping whichever is absent. The current component is held in a per-engine service slot.
 */
#include "spin/SlotEvents.h"

#include "platform/Engine.h"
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

void SlotEvents::OnDestroy() {
    // A later Awake may have replaced this component in the slot, so only the one still registered
    // clears it.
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
    // The sound above plays even when no hook is set.
    if (createFortuneWheel) createFortuneWheel(autoStartMiniGame);
}

void SlotEvents::ShowFortuneWheel(bool) {
    ShowFortuneWheel();
}

void SlotEvents::FortuneWheelWunHandler(int coins, bool) {
    if (SlotPlayer* p = SlotPlayer::Instance()) p->AddCoins(coins);
}

}  // namespace Norq
