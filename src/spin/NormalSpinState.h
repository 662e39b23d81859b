#pragma once
#include "spin/ControlsState.h"

namespace Norq {

class IWindowManager;

// A paid spin whose reels stop by themselves; a tap on the spin button while they turn brings them
// to rest at once. Its constructor hangs the win-or-loss transition of every kind of spin on the
// machine's end of evaluation.
class NormalSpinState : public ControlsState {
public:
    std::string ToString() const override { return "NormalSpinState"; }
    void EnterFrom(State<SlotController>* oldState) override;
    void Spin_Click() override;
    void LongPressSpin_Click() override;
    NormalSpinState(SlotController* stateObject, StateMachine<SlotController>* stateMachine);
    IWindowManager* MGUI() const;
};

}  // namespace Norq
