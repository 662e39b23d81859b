#pragma once
#include "spin/ControlsState.h"

namespace Norq {

// Rest before the first spin and after a refused one: everything usable.
class IddleState : public ControlsState {
public:
    using ControlsState::ControlsState;
    std::string ToString() const override { return "IddleState"; }
    void EnterFrom(State<SlotController>* oldState) override;
    void ExitTo(State<SlotController>* newState) override;
    void LongPressSpin_Click() override;
    void Spin_Click() override;
    void AutoSpin_Click() override;
};

}  // namespace Norq
