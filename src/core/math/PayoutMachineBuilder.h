#pragma once
#include <string>
#include <vector>

#include "core/math/PayoutCalculator.h"

namespace Norq {

struct MachineDefinition;
class PayLine;
struct ScatterPay;
class SlotController;

// Turns a machine, as its file defines it or as a started scene holds it, into the payout engine's plain
// arrays: strips, window rows, line paths, the full paytable with its wild variants and the scatter rows.
class PayoutMachineBuilder {
public:
    static PayoutMachine FromDefinition(const MachineDefinition& def);
    // A started machine: its reels, its lines in the line controller's order (all of them, selected or not)
    // and its full paytable.
    static PayoutMachine FromSlot(const SlotController& slot);
    static std::vector<std::string> SymbolNames(const MachineDefinition& def);

    static PayoutRow Row(const PayLine& row);
    static PayoutScatterRow Row(const ScatterPay& row);
    // Every path through windows of these row counts, the last reel running fastest.
    static std::vector<std::vector<int>> AllPaths(const std::vector<int>& rows);
};

}  // namespace Norq
