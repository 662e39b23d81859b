#pragma once
#include "spin/ControlsState.h"

namespace Norq {

// A paid spin whose reels keep turning until the player presses the spin button; a second press
// while they run to their stops brings them to rest at once.
class EndLessSpinState : public ControlsState {
public:
    using ControlsState::ControlsState;
    std::string ToString() const override { return "EndlessSpinState"; }
    void EnterFrom(State<SlotController>* oldState) override;
    void LongPressSpin_Click() override;
    void Spin_Click() override;

private:
    bool stopsGiven_ = false;
};

}  // namespace Norq
