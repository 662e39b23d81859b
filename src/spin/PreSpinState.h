#pragma once
#include "spin/ControlsState.h"

namespace Norq {

class IWindowManager;
class SlotPlayer;

// Clears the last win and checks that a spin may start: a line is selected and the wallet covers
// the total bet (free spins included). Moves on at once, to the spin or back to idle.
class PreSpinState : public ControlsState {
public:
    using ControlsState::ControlsState;
    std::string ToString() const override { return "PreSpinState"; }
    void EnterFrom(State<SlotController>* oldState) override;
    IWindowManager* MGUI() const;
    SlotPlayer* MPlayer() const;
};

}  // namespace Norq
