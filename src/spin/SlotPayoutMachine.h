#pragma once
#include "core/math/PayoutCalculator.h"

namespace Norq {

class SlotController;

// The payout engine's plain arrays of a started machine, the scene twin of PayoutMachineBuilder.
class SlotPayoutMachine {
public:
    // Its reels, its lines in the line controller's order (all of them, selected or not) and its full
    // paytable.
    static PayoutMachine FromSlot(const SlotController& slot);
};

}  // namespace Norq
