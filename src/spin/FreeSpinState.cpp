#include "spin/FreeSpinState.h"

#include "platform/SettingsStore.h"
#include "spin/SlotController.h"
#include "spin/SlotControls.h"

namespace Norq {

void FreeSpinState::EnterFrom(State<SlotController>* oldState) {
    ControlsState::EnterFrom(oldState);
    LogEntry(oldState);
    SlotControls* c = controls.get();
    if (!c) return;
    // The spin button stays usable for the quick stop.
    c->SetControlActivity(false, true);
    stateObject->SetIsFreeSpin(true);
    {
        // The free spin used lands in the store together with the spin itself.
        SettingsBatch batch;
        c->ApplyFreeSpin();
        LogLine("  - run free spin");
        stateObject->RunSlot();
    }
    c->SetSpinButtonText(std::to_string(c->FreeSpins()));
}

void FreeSpinState::Spin_Click() {
    stateObject->ForceStopSlot();
    AutoSpin_Click();
}
void FreeSpinState::LongPressSpin_Click() {
    Spin_Click();
}
void FreeSpinState::AutoSpin_Click() {
    if (SlotControls* c = controls.get()) {
        c->ResetAutoSpinsMode();
        c->SetControlActivity(false, false, false);
    }
}

}  // namespace Norq
