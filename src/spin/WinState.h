#pragma once
#include "spin/ControlsState.h"

namespace Norq {

// Pays and presents the win, then hands over to the post-win state.
class WinState : public ControlsState {
public:
    using ControlsState::ControlsState;
    std::string ToString() const override { return "WinState"; }
    void EnterFrom(State<SlotController>* oldState) override;
    void LongPressSpin_Click() override;
    void Spin_Click() override;
    void AutoSpin_Click() override;
};

}  // namespace Norq
