#pragma once
#include "spin/State.h"

namespace Norq {

class SlotController;

// Reserved for a mini-game played inside the machine; no transition leads here yet.
class MiniGameState : public State<SlotController> {
public:
    using State::State;
};

}  // namespace Norq
