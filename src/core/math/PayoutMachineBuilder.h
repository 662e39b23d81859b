#pragma once
#include <string>
#include <vector>

#include "core/math/PayoutCalculator.h"
#include "core/math/SpinResolver.h"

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
};

}  // namespace Norq
