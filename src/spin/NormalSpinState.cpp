#include "spin/NormalSpinState.h"

#include "platform/SettingsStore.h"
#include "progression/SlotPlayer.h"
#include "spin/LooseState.h"
#include "spin/SlotController.h"
#include "spin/SlotControls.h"
#include "spin/WinState.h"
#include "ui/IWindowManager.h"

namespace Norq {

NormalSpinState::NormalSpinState(SlotController* stateObject, StateMachine<SlotController>* stateMachine)
    : ControlsState(stateObject, stateMachine) {
    // Ends every kind of spin, whichever sub-state runs it; lives as long as the machine's event.
    stateObject->EndWinCalcEvent.AddPermanent([this](bool win) {
        this->stateMachine->ChangeState(
            win ? static_cast<State<SlotController>*>(this->stateObject->winState)
                : static_cast<State<SlotController>*>(this->stateObject->looseState));
    });
}

IWindowManager* NormalSpinState::MGUI() const {
    return IWindowManager::Instance();
}

void NormalSpinState::EnterFrom(State<SlotController>* oldState) {
    ControlsState::EnterFrom(oldState);
    LogEntry(oldState);
    SlotControls* c = controls.get();
    if (!c) return;
    c->SetSpinButtonText("SPIN");
    // The spin button stays usable for the quick stop.
    c->SetControlActivity(false, true, false);
    LogLine("  - run normal spin");
    // The bet lands in the store together with the spin it pays for.
    SettingsBatch batch;
    if (ChargeBet()) stateObject->RunSlot();
}

void NormalSpinState::Spin_Click() {
    stateObject->ForceStopSlot();
    if (SlotControls* c = controls.get()) c->SetControlActivity(false, false, false);
}
void NormalSpinState::LongPressSpin_Click() {
    Spin_Click();
}

}  // namespace Norq
