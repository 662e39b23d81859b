#pragma once
#include <memory>

#include "spin/State.h"

namespace Norq {

class SlotController;
class NormalSpinState;
class FreeSpinState;
class AutoSpinState;
class EndLessSpinState;

// The running spin. On entry it picks its kind: a free spin while free spins are left, else an auto
// spin in auto mode, else an endless spin when manual stop is configured, else a normal spin. The
// chosen sub-state does the work and hears the buttons.
class SpinState : public State<SlotController> {
public:
    SpinState(SlotController* stateObject, StateMachine<SlotController>* stateMachine);
    ~SpinState() override;

    std::string ToString() const override;
    void EnterFrom(State<SlotController>* oldState) override;
    void ExitTo(State<SlotController>* newState) override;

    std::unique_ptr<NormalSpinState> normalSpinState;
    std::unique_ptr<FreeSpinState> freeSpinState;
    std::unique_ptr<AutoSpinState> autoSpinState;
    std::unique_ptr<EndLessSpinState> endLessSpinState;
};

}  // namespace Norq
