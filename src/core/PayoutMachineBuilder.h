#pragma once
#include <string>
#include <vector>

#include "core/PayoutCalculator.h"
#include "core/math/SpinResolver.h"

namespace Norq {

struct MachineDefinition;
class SlotController;

// Turns a machine, as its file defines it or as a started scene holds it, into the resolver's math
// and the payout engine's plain arrays (always made from that math, so that both see one machine).
class PayoutMachineBuilder {
public:
    static PayoutMachine FromDefinition(const MachineDefinition& def);
    // A started machine: its reels, its lines in the line controller's order (all of them, selected or not)
    // and its full paytable.
    static PayoutMachine FromSlot(const SlotController& slot);
    // The math of a started machine, with the same lines as FromSlot; with `activeLinesOnly` the lines
    // whose scene object is inactive are left out, as the id-based evaluation leaves them.
    static SlotMath MathFromSlot(const SlotController& slot, bool activeLinesOnly = false);
    static std::vector<std::string> SymbolNames(const MachineDefinition& def);
};

}  // namespace Norq
