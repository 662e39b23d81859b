#include "spin/FreeInputWinState.h"

#include "spin/PreSpinState.h"
#include "spin/SlotController.h"
#include "spin/SlotControls.h"

namespace Norq {

void FreeInputWinState::EnterFrom(State<SlotController>* oldState) {
    ControlsState::EnterFrom(oldState);
    LogEntry(oldState);
    SetFreeSpinOrSpinLabel();
    SetInputActivity();
    stateObject->FreeInputWinShow([this](bool needSpin) {
        if (!IsCurrent()) return;
        if (needSpin) {
            stateMachine->ChangeState(stateObject->preSpinState);
            return;
        }
        // The show may have ended auto play (its count reached, an interstitial): the controls that
        // were locked for auto mode are the player's again.
        SetInputActivity();
    });
}

void FreeInputWinState::SetInputActivity() {
    SlotControls* c = controls.get();
    if (!c) return;
    if (c->HasFreeSpin() && c->autoPlayFreeSpins)
        c->SetControlActivity(false, false);
    else if (c->HasFreeSpin() || c->Auto())
        c->SetControlActivity(false, true);
    else
        c->SetControlActivity(true, true);
}

void FreeInputWinState::Spin_Click() {
    RestingSpinClick();
}
void FreeInputWinState::LongPressSpin_Click() {
    RestingLongPressSpinClick();
}
void FreeInputWinState::AutoSpin_Click() {
    RestingAutoSpinClick();
}

}  // namespace Norq
