#pragma once
// The commands that need only the machine's math: the exact and the sampled payout and the PAR sheet.
// They build no scene, so they link against the math alone.
#include "DesignerArgs.h"
#include "core/math/MachineFile.h"

namespace SlotDesigner {

// Empty when every strip fits the exhaustive counter, else why the walk over every window is refused
// and what it would take, before a minute of it is spent.
std::string ExhaustiveRefusal(const Norq::MachineDefinition& def);
int CmdPayoutExhaustive(const Args& a, const Norq::MachineDefinition& def);
int CmdPayoutSample(const Args& a, const Norq::MachineDefinition& def);
int CmdPar(const Args& a, const Norq::MachineDefinition& def);

}  // namespace SlotDesigner
