#pragma once
#include "spin/ControlsState.h"

namespace Norq {

class IWindowManager;

// A paid spin whose reels stop by themselves; no button does anything meanwhile. Its constructor
// hangs the win-or-loss transition of every kind of spin on the machine's end of evaluation.
class NormalSpinState : public ControlsState {
public:
    std::string ToString() const override { return "NormalSpinState"; }
    void EnterFrom(State<SlotController>* oldState) override;
    NormalSpinState(SlotController* stateObject, StateMachine<SlotController>* stateMachine);
    IWindowManager* MGUI() const;
};

}  // namespace Norq
