#pragma once
#include "spin/ControlsState.h"

namespace Norq {

// A paid spin in auto mode; a press ends auto mode, and a tap on the spin button also brings the
// turning reels to rest at once.
class AutoSpinState : public ControlsState {
public:
    using ControlsState::ControlsState;
    std::string ToString() const override { return "AutoSpinState"; }
    void EnterFrom(State<SlotController>* oldState) override;
    void LongPressSpin_Click() override;
    void Spin_Click() override;
    void AutoSpin_Click() override;
};

}  // namespace Norq
