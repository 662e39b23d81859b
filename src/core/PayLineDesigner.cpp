/*
 * Works out how likely a pay row is on a machine's reels and turns its entries into readable text
 * for reports.
 */
#include "core/PayLineDesigner.h"

#include "core/ReelMachine.h"
#include "core/SlotGroupBehavior.h"

namespace Norq {

// Multiplies the chance of the wanted symbol on each reel; an entry of -1 leaves the product
// unchanged. Chances of 0.1 on three reels with -1 on the rest give 0.001. A missing reel or an id
// outside the reel's table makes the whole result 0.
float PayLineDesigner::GetProbability(const PayLine& row, const ReelMachine* sC) {
    if (!sC) return 0;
    const std::vector<int>& line = row.line;
    const int reels = sC->ReelsCount();
    if (static_cast<int>(line.size()) < reels) return 0;
    float p = 1;
    for (int r = 0; r < reels; ++r) {
        const int id = line[r];
        if (id == -1) continue;
        const SlotGroupBehavior* reel = sC->Reel(r);
        if (!reel) return 0;
        const auto probs = reel->GetReelSymbHitPropabilities(sC->slotIcons);
        if (id < 0 || id >= static_cast<int>(probs.size())) return 0;
        p *= probs[id];
    }
    return p;
}

std::vector<std::string> PayLineDesigner::Names(const PayLine& row, const std::vector<SpritePtr>& sprites,
                                                int length) {
    const std::vector<int>& line = row.line;
    std::vector<std::string> names;
    for (int i = 0; i < length && i < static_cast<int>(line.size()); ++i) {
        const int id = line[i];
        if (id < 0)
            names.push_back("any");
        else if (id < static_cast<int>(sprites.size()) && sprites[id])
            names.push_back(sprites[id]->name);
        else
            names.push_back("failed");
    }
    return names;
}

std::string PayLineDesigner::ToString(const PayLine& row, const std::vector<SpritePtr>& sprites, int length) {
    std::string s;
    const auto names = Names(row, sprites, length);
    for (std::size_t i = 0; i < names.size(); ++i) {
        s += names[i];
        // The test uses maxLength and not the number of names, so a list shorter than maxLength
        // ends with a separator.
        if (static_cast<int>(i) < PayLine::maxLength - 1) s += ";";
    }
    return s;
}

}  // namespace Norq
