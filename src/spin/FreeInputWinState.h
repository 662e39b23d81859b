#pragma once
#include "spin/ControlsState.h"

namespace Norq {

// After a win: the winning lines cycle while the machine waits for the player, or the next spin
// starts by itself after one pass (auto mode, automatic free spins).
class FreeInputWinState : public ControlsState {
public:
    using ControlsState::ControlsState;
    std::string ToString() const override { return "FreeInputWinState"; }
    void EnterFrom(State<SlotController>* oldState) override;
    void LongPressSpin_Click() override;
    void Spin_Click() override;
    void AutoSpin_Click() override;

protected:
    void SetInputActivity() override;
};

}  // namespace Norq
