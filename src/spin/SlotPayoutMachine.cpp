#include "spin/SlotPayoutMachine.h"

#include "core/LineBehavior.h"
#include "core/LinesController.h"
#include "core/RayCaster.h"
#include "core/SlotGroupBehavior.h"
#include "core/math/PayoutMachineBuilder.h"
#include "spin/SlotController.h"
#include "spin/WinController.h"

namespace Norq {

PayoutMachine SlotPayoutMachine::FromSlot(const SlotController& slot) {
    PayoutMachine m;
    m.symbolCount = static_cast<int>(slot.slotIcons.size());
    std::vector<SlotGroupBehavior*> reels;
    for (const auto& w : slot.slotGroupsBeh) {
        SlotGroupBehavior* reel = w.get();
        if (!reel) continue;
        reels.push_back(reel);
        m.strips.push_back(reel->symbOrder);
        m.windowRows.push_back(static_cast<int>(reel->rayCasters.size()));
    }
    const WinController* wc = slot.winController.get();
    const LinesController* lc = wc ? wc->linesController.get() : nullptr;
    if (lc)
        for (const auto& lw : lc->Lines) {
            const LineBehavior* line = lw.get();
            if (!line) continue;
            std::vector<int> path(reels.size(), -1);
            for (std::size_t r = 0; r < reels.size() && r < line->rayCasters.size(); ++r)
                if (const RayCaster* rc = line->rayCasters[r].get())
                    path[r] = reels[r]->GetRaycasterIndex(rc);
            m.lines.push_back(path);
        }
    for (const PayLine& row : slot.payTableFull) m.payTable.push_back(PayoutMachineBuilder::Row(row));
    m.useScatter = slot.useScatter;
    m.scatter_id = slot.scatter_id;
    for (const auto& s : slot.scatterPayTable) m.scatterPayTable.push_back(PayoutMachineBuilder::Row(s));
    m.wild_id = slot.wild_id;
    return m;
}

}  // namespace Norq
