#pragma once
#include <string>

#include "platform/Object.h"
#include "spin/State.h"

namespace Norq {

class AutoSpinButtonBehavior;
class SlotController;
class SlotControls;
class SpinButtonBehavior;

// Base of the spin states that listen to the spin buttons. Entering joins the five handlers to the
// buttons' events and leaving takes them off again, so only the current state hears a press.
class ControlsState : public State<SlotController> {
public:
    ControlsState(SlotController* stateObject, StateMachine<SlotController>* stateMachine);
    ~ControlsState() override;

    void EnterFrom(State<SlotController>* oldState) override;
    void ExitTo(State<SlotController>* newState) override;

    virtual void Spin_PointerDown() {}
    virtual void Spin_LongPointerDown() {}
    virtual void LongPressSpin_Click() {}
    virtual void Spin_Click() {}
    virtual void AutoSpin_Click() {}

    SpinButtonBehavior* SpinButton() const;
    AutoSpinButtonBehavior* AutoSpinButton() const;

    Weak<SlotControls> controls;

protected:
    // Writes the line when the state logs (dLog), or always.
    void LogLine(const std::string& text, bool always = false) const;
    void LogEntry(State<SlotController>* oldState, const char* label = " - Enter From: ") const;
    // "SPIN", or the free spins left while there are any.
    void SetFreeSpinOrSpinLabel() const;
    // The press handling of the two resting states after a spin.
    void RestingSpinClick();
    void RestingLongPressSpinClick();
    void RestingAutoSpinClick();
    virtual void SetInputActivity() {}
    // Charges the total bet. The pre-spin check has passed, so a refusal means the wallet went away or
    // changed in between: the spin is then refused like one the player cannot pay, and nothing runs.
    bool ChargeBet();
    // Whether this state is still the machine's current one (a late callback must not move it).
    bool IsCurrent() const;

private:
    void Attach();
    void Detach();
    Weak<SpinButtonBehavior> attachedSpin_;
    Weak<AutoSpinButtonBehavior> attachedAuto_;
};

}  // namespace Norq
