#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/math/MachineFile.h"
#include "core/math/PayoutCalculator.h"

namespace Norq {

// The return of a paid spin by the number of reels held. A held reel keeps the position it rested at,
// and the bet is multiplied by the hold's multiplier; the pays are not.
//
// Held at positions drawn like any other stop (a player who holds without looking), the window of the
// spin has the same distribution as without the hold: the expected coins are those of a plain spin,
// and the return is the plain return divided by the multiplier. A player who looks before holding
// picks the positions: the return of a hold that stays on is then the return given those positions,
// which the table gives at its best and worst for every choice of one or two reels. Coins of the paid
// spin only: free spins are bet-free whatever is held.
struct HoldReturnRow {
    int held = 0;
    int multiplier = 1;
    // Coins per coin bet, in percent.
    double blindPercent = 0;
    // Over every choice of `held` reels and their positions; known for one and two held reels.
    bool extremesKnown = false;
    double bestPercent = 0, worstPercent = 0;
    // Reels and stop positions (from 0) of the best hold.
    std::vector<int> bestReels, bestStops;
};

class HoldReturns {
public:
    // One row per count of held reels from 0 to hold.maxHold. Walks every window once; threads <= 0
    // uses the hardware's count.
    static HoldReturns Compute(const PayoutCalculator& calc, const HoldDefinition& hold, int threads = 0,
                               const PayoutProgress& progress = {});

    const std::vector<HoldReturnRow>& Rows() const { return rows_; }
    nlohmann::json ToJson() const;
    // A section to append to the PAR sheet.
    std::string ToMarkdown() const;

private:
    std::vector<HoldReturnRow> rows_;
};

}  // namespace Norq
