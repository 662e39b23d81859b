/*
 * Gathers a machine's strips, window rows, lines and pay settings into SlotMath, and has
 * PayoutMachine made from that. A started scene is read by MathFromSlot, which FromSlot calls with
 * inactive lines included. Reels are collected first, because each line is then written as row
 * numbers looked up in those reels.
 */
#include "core/PayoutMachineBuilder.h"

#include "core/LineBehavior.h"
#include "core/LinesController.h"
#include "core/MachineFile.h"
#include "core/RayCaster.h"
#include "core/SlotController.h"
#include "core/SlotGroupBehavior.h"
#include "core/WinController.h"
#include "platform/GameObject.h"

namespace Norq {

PayoutMachine PayoutMachineBuilder::FromDefinition(const MachineDefinition& def) {
    return PayoutMachine::FromMath(SlotMath::FromDefinition(def));
}

PayoutMachine PayoutMachineBuilder::FromSlot(const SlotController& slot) {
    return PayoutMachine::FromMath(MathFromSlot(slot));
}

SlotMath PayoutMachineBuilder::MathFromSlot(const SlotController& slot, bool activeLinesOnly) {
    SlotMath m;
    m.symbolCount = static_cast<int>(slot.slotIcons.size());
    std::vector<SlotGroupBehavior*> reels;
    for (const auto& w : slot.slotGroupsBeh) {
        SlotGroupBehavior* reel = w.get();
        // Strips, rows and reels grow together, so one index means the same reel in all three.
        if (!reel) continue;
        reels.push_back(reel);
        m.strips.push_back(reel->symbOrder);
        m.rows.push_back(static_cast<int>(reel->rayCasters.size()));
    }
    const WinController* wc = slot.winController.get();
    const LinesController* lc = wc ? wc->linesController.get() : nullptr;
    if (lc)
        for (const auto& lw : lc->Lines) {
            const LineBehavior* line = lw.get();
            if (!line) continue;
            if (activeLinesOnly && !line->gameObject()->activeInHierarchy()) continue;
            // Holds one window row per reel, 0 being the top: top, middle, top gives 0, 1, 0.
            // Reels where the line has no cell, or a cell of another reel, stay at -1.
            std::vector<int> path(reels.size(), -1);
            for (std::size_t r = 0; r < reels.size() && r < line->rayCasters.size(); ++r)
                if (const RayCaster* rc = line->rayCasters[r].get())
                    path[r] = reels[r]->GetRaycasterIndex(rc);
            m.lines.push_back(path);
        }
    m.payTableFull = slot.payTableFull;
    m.useScatter = slot.useScatter;
    m.scatter_id = slot.scatter_id;
    m.scatterPayTable = slot.scatterPayTable;
    m.useLineBetMultiplier = slot.useLineBetMultiplier;
    m.useLineBetFreeSpinMultiplier = slot.useLineBetFreeSpinMultiplier;
    return m;
}

// Names keep the order of slotIcons, so a name's index is its icon's index.
std::vector<std::string> PayoutMachineBuilder::SymbolNames(const MachineDefinition& def) {
    std::vector<std::string> names;
    for (const auto& icon : def.slotIcons) names.push_back(icon.name);
    return names;
}

}  // namespace Norq
