/*
 * Handles the rest after a losing spin. Entering counts the loss, calls for an interstitial at set
 * intervals, sets the controls and runs the loss show, whose callback either starts the next spin
 * or hands the controls back. The click handlers pass on to the shared resting behaviour.
 */
#include "spin/LooseState.h"

#include "progression/SlotPlayer.h"
#include "services/IAds.h"
#include "spin/PreSpinState.h"
#include "spin/SlotController.h"
#include "spin/SlotControls.h"
#include "util/ISoundMaster.h"

namespace Norq {

SlotPlayer* LooseState::MPlayer() const {
    return SlotPlayer::Instance();
}
ISoundMaster* LooseState::MSound() const {
    return ISoundMaster::Instance();
}

void LooseState::EnterFrom(State<SlotController>* oldState) {
    ControlsState::EnterFrom(oldState);
    LogEntry(oldState);
    ++loads;
    // The count is raised first, so the calls fall on entries 7, 14, 21 and so on.
    if (loads % 7 == 0) IAds::Instance().ShowInter();
    SetFreeSpinOrSpinLabel();
    SetInputActivity();
    stateObject->LooseShow([this](bool needSpin) {
        // The show ends later; if the machine has moved to another state by then, this callback
        // must not change it.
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

void LooseState::SetInputActivity() {
    SlotControls* c = controls.get();
    if (!c) return;
    // Free spins are tested before auto mode, so they decide when both hold. The second flag is
    // the spin button.
    if (c->HasFreeSpin() && c->autoPlayFreeSpins)
        c->SetControlActivity(false, false, false);
    else if (c->HasFreeSpin())
        c->SetControlActivity(false, true, false);
    else if (c->Auto())
        c->SetControlActivity(false, true, true);
    else
        c->SetControlActivity(true, true, true);
}

void LooseState::Spin_Click() {
    RestingSpinClick();
}
void LooseState::LongPressSpin_Click() {
    RestingLongPressSpinClick();
}
void LooseState::AutoSpin_Click() {
    RestingAutoSpinClick();
}

}  // namespace Norq
