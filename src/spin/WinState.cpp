/*
 * Limits the controls on entry, runs the win show and changes to freeInputWinState when the show
 * reports back. Meanwhile each of the spin and auto-spin clicks does the same thing: it ends auto
 * spins.
 */
#include "spin/WinState.h"

#include "spin/FreeInputWinState.h"
#include "spin/SlotController.h"
#include "spin/SlotControls.h"

namespace Norq {

void WinState::EnterFrom(State<SlotController>* oldState) {
    ControlsState::EnterFrom(oldState);
    LogEntry(oldState);
    SetFreeSpinOrSpinLabel();
    if (SlotControls* c = controls.get()) c->SetControlActivity(false, c->Auto(), false);
    stateObject->WinShow([this] {
        // If another state has taken over before the show reports, the late call must not pull the
        // machine out of it.
        if (IsCurrent()) stateMachine->ChangeState(stateObject->freeInputWinState);
    });
}

void WinState::Spin_Click() {
    SlotControls* c = controls.get();
    // Outside auto mode a click during the win does nothing.
    if (!c || !c->Auto()) return;
    c->ResetAutoSpinsMode();
    c->SetControlActivity(false, false, false);
}
void WinState::LongPressSpin_Click() {
    Spin_Click();
}
void WinState::AutoSpin_Click() {
    Spin_Click();
}

}  // namespace Norq
