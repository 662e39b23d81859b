/*
 * Looks up a reel by index, giving null outside the list.
 */
#include "core/ReelMachine.h"

#include "core/SlotGroupBehavior.h"

namespace Norq {

SlotGroupBehavior* ReelMachine::Reel(int i) const {
    if (i < 0 || i >= ReelsCount()) return nullptr;
    return slotGroupsBeh[i].get();
}

}  // namespace Norq
