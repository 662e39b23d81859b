/*
 * Goes from definition to SlotMath to the engine's plain arrays, and lists icon names in slotIcons
 * order, so a name's index is its icon's position.
 */
#include "core/math/PayoutMachineBuilder.h"

#include "core/math/MachineFile.h"
#include "core/math/PayLine.h"
#include "core/math/ScatterPay.h"

namespace Norq {

PayoutMachine PayoutMachineBuilder::FromDefinition(const MachineDefinition& def) {
    return PayoutMachine::FromMath(SlotMath::FromDefinition(def));
}

std::vector<std::string> PayoutMachineBuilder::SymbolNames(const MachineDefinition& def) {
    std::vector<std::string> names;
    for (const auto& icon : def.slotIcons) names.push_back(icon.name);
    return names;
}

}  // namespace Norq
