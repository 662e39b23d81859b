/*
 * Turns the slot's own math description into the payout engine's arrays.
 */
#include "spin/SlotPayoutMachine.h"

#include "spin/SlotController.h"

namespace Norq {

PayoutMachine SlotPayoutMachine::FromSlot(const SlotController& slot) {
    return PayoutMachine::FromMath(slot.BuildSlotMath());
}

}  // namespace Norq
