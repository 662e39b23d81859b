#pragma once
#include <string>
#include <vector>

#include "core/math/PayoutCalculator.h"

namespace Norq {

struct MachineDefinition;
class PayLine;
struct ScatterPay;

// Turns a machine, as its file defines it, into the payout engine's plain arrays: strips, window rows,
// line paths, the full paytable with its wild variants and the scatter rows. A started scene's machine
// is turned by SlotPayoutMachine, which sits with the machine component.
class PayoutMachineBuilder {
public:
    static PayoutMachine FromDefinition(const MachineDefinition& def);
    static std::vector<std::string> SymbolNames(const MachineDefinition& def);

    static PayoutRow Row(const PayLine& row);
    static PayoutScatterRow Row(const ScatterPay& row);
    // Every path through windows of these row counts, the last reel running fastest.
    static std::vector<std::vector<int>> AllPaths(const std::vector<int>& rows);
};

}  // namespace Norq
