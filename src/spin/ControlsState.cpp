/*
 * Connects the spin and auto-spin buttons to whichever state is entered, and holds the charging
 * and resting-press logic that derived states share. The connected lambdas call virtual handlers,
 * so a press runs the derived state's override. A derived EnterFrom has to call the base one, or
 * its buttons stay unconnected.
 */
#include "spin/ControlsState.h"

#include "platform/Log.h"
#include "spin/AutoSpinButtonBehavior.h"
#include "spin/IddleState.h"
#include "spin/NoMoneyOffer.h"
#include "spin/PreSpinState.h"
#include "spin/SlotController.h"
#include "spin/SlotControls.h"
#include "spin/SpinButtonBehavior.h"
#include "ui/IWindowManager.h"

namespace Norq {

ControlsState::ControlsState(SlotController* stateObject, StateMachine<SlotController>* stateMachine)
    : State(stateObject, stateMachine),
      controls(stateObject ? stateObject->controls : Weak<SlotControls>{}) {}

// The connected lambdas capture this, so a state destroyed while still entered must take them off
// first.
ControlsState::~ControlsState() {
    Detach();
}

SpinButtonBehavior* ControlsState::SpinButton() const {
    SlotControls* c = controls.get();
    return c ? c->SpinButton() : nullptr;
}

AutoSpinButtonBehavior* ControlsState::AutoSpinButton() const {
    SlotControls* c = controls.get();
    return c ? c->AutoSpinButton() : nullptr;
}

void ControlsState::EnterFrom(State<SlotController>* oldState) {
    State::EnterFrom(oldState);
    Attach();
}

void ControlsState::ExitTo(State<SlotController>* newState) {
    State::ExitTo(newState);
    Detach();
}

void ControlsState::Attach() {
    if (SpinButtonBehavior* s = SpinButton()) {
        s->LongPressClickEvent.Connect(this, [this] { LongPressSpin_Click(); });
        s->ClickEvent.Connect(this, [this] { Spin_Click(); });
        s->PointerDownEvent.Connect(this, [this] { Spin_PointerDown(); });
        s->LongPointerDownEvent.Connect(this, [this] { Spin_LongPointerDown(); });
        attachedSpin_ = s;
    }
    if (AutoSpinButtonBehavior* a = AutoSpinButton()) {
        a->ClickEvent.Connect(this, [this] { AutoSpin_Click(); });
        attachedAuto_ = a;
    }
}

// Works on the buttons remembered by Attach, not on those the controls return now, so the handlers
// leave the same objects they were put on. Clearing both references makes a second call, from the
// destructor after ExitTo, do nothing.
void ControlsState::Detach() {
    if (SpinButtonBehavior* s = attachedSpin_.get()) {
        s->LongPressClickEvent.Disconnect(this);
        s->ClickEvent.Disconnect(this);
        s->PointerDownEvent.Disconnect(this);
        s->LongPointerDownEvent.Disconnect(this);
    }
    if (AutoSpinButtonBehavior* a = attachedAuto_.get()) a->ClickEvent.Disconnect(this);
    attachedSpin_.reset();
    attachedAuto_.reset();
}

void ControlsState::LogLine(const std::string& text, bool always) const {
    if ((dLog || always) && Log::MinLevel() <= LogLevel::Info) Log::Info(ToString() + text);
}

void ControlsState::LogEntry(State<SlotController>* oldState, const char* label) const {
    // Tested here as well as in LogLine, so that no text is built when nothing would be written.
    if (!dLog || Log::MinLevel() > LogLevel::Info) return;
    LogLine(label + (oldState ? oldState->ToString() : std::string("null")));
}

void ControlsState::SetFreeSpinOrSpinLabel() const {
    SlotControls* c = controls.get();
    if (!c) return;
    c->SetSpinButtonText(c->FreeSpins() > 0 ? std::to_string(c->FreeSpins()) : "SPIN");
}

bool ControlsState::IsCurrent() const {
    return stateMachine && stateMachine->CurrentState() == this;
}

// On false the state change has already been requested, so the caller must not start the reels.
// Auto mode ends before the offer is shown, and the plain message appears only without controls or
// when the offer returns false.
bool ControlsState::ChargeBet() {
    SlotControls* c = controls.get();
    if (c && c->ApplyBet()) return true;
    if (c && c->Auto()) c->ResetAutoSpinsMode();
    if (!c || !NoMoneyOffer::Show(*c))
        if (IWindowManager* gui = IWindowManager::Instance())
            gui->ShowMessage("", "You have no money.", 1.5f, nullptr);
    stateMachine->ChangeState(stateObject->iddleState);
    return false;
}

void ControlsState::RestingSpinClick() {
    SlotControls* c = controls.get();
    if (!c) return;
    if (!c->Auto()) {
        stateMachine->ChangeState(stateObject->preSpinState);
        return;
    }
    // In auto mode the press only ends that mode; it takes another press to spin. The state stays
    // the same, so the controls are set again here: FreeInputWinState, without free spins, goes
    // from (false, true) to (true, true).
    c->ResetAutoSpinsMode();
    SetInputActivity();
}

void ControlsState::RestingLongPressSpinClick() {
    SlotControls* c = controls.get();
    if (!c) return;
    if (c->Auto()) {
        c->ResetAutoSpinsMode();
        SetInputActivity();
    } else if (c->holdToAutoSpin) {
        // Auto mode is switched on before the state changes, so it already holds when the pre-spin
        // state is entered.
        c->SetAutoSpinsMode();
        stateMachine->ChangeState(stateObject->preSpinState);
    }
}

// Toggles auto mode without looking at holdToAutoSpin, which limits only the long press.
void ControlsState::RestingAutoSpinClick() {
    SlotControls* c = controls.get();
    if (!c) return;
    if (c->Auto()) {
        c->ResetAutoSpinsMode();
        SetInputActivity();
    } else {
        c->SetAutoSpinsMode();
        stateMachine->ChangeState(stateObject->preSpinState);
    }
}

}  // namespace Norq
