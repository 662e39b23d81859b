/*
 * Waits for the player and sends each kind of press on to preSpinState; the long press and the
 * auto press can switch on auto mode on the way.
 */
#include "spin/IddleState.h"

#include "spin/PreSpinState.h"
#include "spin/SlotController.h"
#include "spin/SlotControls.h"

namespace Norq {

void IddleState::EnterFrom(State<SlotController>* oldState) {
    ControlsState::EnterFrom(oldState);
    LogEntry(oldState, " - enter from: ");
    if (SlotControls* c = controls.get()) {
        c->SetControlActivity(true, true);
        c->SetSpinButtonText("SPIN");
    }
}

void IddleState::ExitTo(State<SlotController>* newState) {
    ControlsState::ExitTo(newState);
    LogEntry(newState, " - Exit To: ");
}

void IddleState::Spin_Click() {
    LogLine(" - Spin Click", true);
    stateMachine->ChangeState(stateObject->preSpinState);
}

void IddleState::LongPressSpin_Click() {
    SlotControls* c = controls.get();
    // Without holdToAutoSpin a long press leaves auto mode as it is and just spins.
    if (c && c->holdToAutoSpin) c->SetAutoSpinsMode();
    stateMachine->ChangeState(stateObject->preSpinState);
}

void IddleState::AutoSpin_Click() {
    LogLine(" - Auto Spin Click", true);
    // Set before the change of state, so preSpinState is entered with auto mode already requested.
    if (SlotControls* c = controls.get()) c->SetAutoSpinsMode();
    stateMachine->ChangeState(stateObject->preSpinState);
}

}  // namespace Norq
