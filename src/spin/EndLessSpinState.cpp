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
    c->SetSpinButtonText("STOP");
    c->SetControlActivity(false, true);
    LogLine("  - run endless spin");
    // The bet lands in the store together with the spin it pays for.
    SettingsBatch batch;
    if (ChargeBet()) stateObject->RunSlotEndLess();
}

void EndLessSpinState::Spin_Click() {
    stateObject->StopSlot();
    if (SlotControls* c = controls.get()) {
        c->SetControlActivity(false, false, false);
        c->SetSpinButtonText("SPIN");
    }
}
void EndLessSpinState::LongPressSpin_Click() {
    Spin_Click();
}

}  // namespace Norq
