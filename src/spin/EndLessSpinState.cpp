/*
 * Charges a bet, starts an endless spin and turns the presses that follow into stops: stopsGiven_
 * tells the first press from the later ones.
 */
#include "spin/EndLessSpinState.h"

#include "platform/SettingsStore.h"
#include "spin/SlotController.h"
#include "spin/SlotControls.h"

namespace Norq {

void EndLessSpinState::EnterFrom(State<SlotController>* oldState) {
    ControlsState::EnterFrom(oldState);
    LogEntry(oldState);
    SlotControls* c = controls.get();
    if (!c) return;
    // Cleared on entry, or a press left over from an earlier spin would make the first press a
    // forced stop.
    stopsGiven_ = false;
    c->SetSpinButtonText("STOP");
    c->SetControlActivity(false, true);
    LogLine("  - run endless spin");
    // The bet lands in the store together with the spin it pays for.
    SettingsBatch batch;
    // When ChargeBet returns false, the reels are not started.
    if (ChargeBet()) stateObject->RunSlotEndLess();
}

void EndLessSpinState::Spin_Click() {
    SlotControls* c = controls.get();
    if (!stopsGiven_) {
        stopsGiven_ = true;
        stateObject->StopSlot();
        if (c) c->SetSpinButtonText("SPIN");
        return;
    }
    stateObject->ForceStopSlot();
    if (c) c->SetControlActivity(false, false, false);
}
void EndLessSpinState::LongPressSpin_Click() {
    Spin_Click();
}

}  // namespace Norq
