#include "core/math/PayoutMachineBuilder.h"

#include "core/math/MachineFile.h"
#include "core/math/PayLine.h"
#include "core/math/ScatterPay.h"

namespace Norq {

PayoutRow PayoutMachineBuilder::Row(const PayLine& row) {
    PayoutRow r;
    for (int i = 0; i < PayoutRow::maxLength; ++i)
        r.line[i] = i < static_cast<int>(row.line.size()) ? row.line[i] : -1;
    r.pay = row.pay;
    r.freeSpins = row.freeSpins;
    r.payMult = row.payMult;
    r.freeSpinsMult = row.freeSpinsMult;
    return r;
}

PayoutScatterRow PayoutMachineBuilder::Row(const ScatterPay& row) {
    return {row.scattersCount, row.pay, row.freeSpins, row.payMult, row.freeSpinsMult};
}

std::vector<std::vector<int>> PayoutMachineBuilder::AllPaths(const std::vector<int>& rows) {
    std::vector<std::vector<int>> paths;
    if (rows.empty()) return paths;
    std::vector<int> digit(rows.size(), 0);
    while (true) {
        paths.push_back(digit);
        int r = static_cast<int>(rows.size()) - 1;
        while (r >= 0 && ++digit[r] >= rows[r]) digit[r--] = 0;
        if (r < 0) break;
    }
    return paths;
}

PayoutMachine PayoutMachineBuilder::FromDefinition(const MachineDefinition& def) {
    PayoutMachine m;
    m.symbolCount = static_cast<int>(def.slotIcons.size());
    for (const auto& reel : def.reels) {
        m.strips.push_back(reel.symbOrder);
        m.windowRows.push_back(reel.rows);
    }
    m.lines = def.createAllPossibleLines ? AllPaths(m.windowRows) : def.lines;
    std::vector<PayLine> rows = def.payTable;
    for (const PayLine& row : PayLine::BuildFullPaytable(rows, def.GetWildRules())) m.payTable.push_back(Row(row));
    m.useScatter = def.useScatter;
    m.scatter_id = def.scatter_id;
    for (const auto& s : def.scatterPayTable) m.scatterPayTable.push_back(Row(s));
    m.wild_id = def.wild_id;
    return m;
}

std::vector<std::string> PayoutMachineBuilder::SymbolNames(const MachineDefinition& def) {
    std::vector<std::string> names;
    for (const auto& icon : def.slotIcons) names.push_back(icon.name);
    return names;
}

}  // namespace Norq
