#pragma once
#include "spin/ControlsState.h"

namespace Norq {

// Uses one free spin: nothing is charged. A tap on the spin button while the reels turn brings them
// to rest at once (and ends auto mode, as any press does).
class FreeSpinState : public ControlsState {
public:
    using ControlsState::ControlsState;
    std::string ToString() const override { return "FreeSpinState"; }
    void EnterFrom(State<SlotController>* oldState) override;
    void LongPressSpin_Click() override;
    void Spin_Click() override;
    void AutoSpin_Click() override;
};

}  // namespace Norq
