#include "spin/PreSpinState.h"

#include "progression/SlotPlayer.h"
#include "spin/IddleState.h"
#include "spin/NoMoneyOffer.h"
#include "spin/SlotController.h"
#include "spin/SlotControls.h"
#include "spin/SpinState.h"
#include "spin/WinController.h"
#include "ui/IWindowManager.h"
#include "ui/StoreFaultNotice.h"

namespace Norq {

IWindowManager* PreSpinState::MGUI() const {
    return IWindowManager::Instance();
}
SlotPlayer* PreSpinState::MPlayer() const {
    return SlotPlayer::Instance();
}

void PreSpinState::EnterFrom(State<SlotController>* oldState) {
    ControlsState::EnterFrom(oldState);
    LogEntry(oldState);
    SlotControls* c = controls.get();
    if (c) c->SetControlActivity(false, false, false);
    if (WinController* w = stateObject->winController.get()) {
        w->WinEffectsShow(false, false);
        w->WinShowCancel();
        w->ResetWin();
    }
    stateObject->SetIsFreeSpin(false);
    if (c) c->JPWinCancel();

    // Nothing is bet while the store cannot keep what the spin would change: a spin played now would
    // be gone, or would come back different, after a restart.
    if (StoreFaultNotice::ShowIfFaulty()) {
        if (c && c->Auto()) c->ResetAutoSpinsMode();
        stateMachine->ChangeState(stateObject->iddleState);
        return;
    }

    if (!c || !c->AnyLineSelected()) {
        if (IWindowManager* gui = MGUI()) gui->ShowMessage("", "Please select a any line.", 1.5f, nullptr);
        stateMachine->ChangeState(stateObject->iddleState);
        return;
    }
    SlotPlayer* player = MPlayer();
    if (player && player->Coins() >= c->TotalBet()) {
        LogLine("  - go to spin state");
        stateMachine->ChangeState(stateObject->spinState);
        return;
    }
    if (c->Auto()) c->ResetAutoSpinsMode();
    // The game may offer a way on; the plain notice otherwise.
    if (!NoMoneyOffer::Show(*c))
        if (IWindowManager* gui = MGUI()) gui->ShowMessage("", "You have no money.", 1.5f, nullptr);
    stateMachine->ChangeState(stateObject->iddleState);
}

}  // namespace Norq
