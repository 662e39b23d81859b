#pragma once
#include "platform/EngineSlot.h"
#include "spin/ControlsState.h"

namespace Norq {

class ISoundMaster;
class SlotPlayer;

// After a lost spin: the loss show, then the next automatic spin or the wait for the player.
class LooseState : public ControlsState {
public:
    using ControlsState::ControlsState;
    std::string ToString() const override { return "LooseState"; }
    void EnterFrom(State<SlotController>* oldState) override;
    void LongPressSpin_Click() override;
    void Spin_Click() override;
    void AutoSpin_Click() override;
    // Entries into the loss state in the whole run (of the running engine), over all machines.
    struct LoadsTag;
    static constexpr EngineSlot<LoadsTag, int, 0> loads{};
    SlotPlayer* MPlayer() const;
    ISoundMaster* MSound() const;

protected:
    void SetInputActivity() override;
};

}  // namespace Norq
