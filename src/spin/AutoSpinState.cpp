#include "spin/AutoSpinState.h"

#include "platform/SettingsStore.h"
#include "spin/SlotController.h"
#include "spin/SlotControls.h"

namespace Norq {

void AutoSpinState::EnterFrom(State<SlotController>* oldState) {
    ControlsState::EnterFrom(oldState);
    LogEntry(oldState);
    SlotControls* c = controls.get();
    if (!c) return;
    c->SetSpinButtonText("SPIN");
    c->SetControlActivity(false, true);
    LogLine("  - run auto spin");
    // The bet lands in the store together with the spin it pays for.
    SettingsBatch batch;
    if (ChargeBet()) stateObject->RunSlot();
}

void AutoSpinState::Spin_Click() {
    if (SlotControls* c = controls.get()) c->ResetAutoSpinsMode();
    stateObject->ForceStopSlot();
}
void AutoSpinState::LongPressSpin_Click() {
    Spin_Click();
}
// The running spin goes on; only auto mode ends.
void AutoSpinState::AutoSpin_Click() {
    if (SlotControls* c = controls.get()) c->ResetAutoSpinsMode();
}

}  // namespace Norq
