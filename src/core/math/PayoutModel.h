#pragma once
#include <cstdint>
#include <vector>

#include "core/math/MachineFile.h"
#include "core/math/PayLine.h"

namespace Norq {

// The machine's evaluation on plain data, for payout estimates: the same full paytable, the same best
// row per line, the same scatter rule and the same whole-spin multipliers as the win controller, over
// the window that a set of stops gives. Amounts are per unit of line bet with every line selected.
class PayoutModel {
public:
    struct Spin {
        int lineCoins = 0;
        int scatterCoins = 0;
        int payMult = 1;
        int freeSpinsMult = 1;
        int lineFreeSpins = 0;
        int scatterFreeSpins = 0;
        int winningLines = 0;
        int scatters = 0;
        // Coins paid at line bet 1 and free spins won, multipliers applied.
        std::int64_t Coins() const { return static_cast<std::int64_t>(lineCoins + scatterCoins) * payMult; }
        std::int64_t FreeSpins() const {
            return static_cast<std::int64_t>(lineFreeSpins + scatterFreeSpins) * freeSpinsMult;
        }
    };

    struct Estimate {
        double spins = 0;
        // Per spin: coins at line bet 1, and free spins.
        double meanCoins = 0;
        double meanFreeSpins = 0;
        double hitRate = 0;
        int lines = 0;
        // Payout as a fraction of the bet, each free spin valued at the average spin value.
        double Rtp() const {
            if (lines <= 0 || meanFreeSpins >= 1) return 0;
            return meanCoins / (1 - meanFreeSpins) / lines;
        }
    };

    explicit PayoutModel(const MachineDefinition& def);

    int LinesCount() const { return static_cast<int>(lines_.size()); }
    const std::vector<PayLine>& FullPaytable() const { return full_; }
    // The window of the stops, reel by reel, top row first.
    std::vector<std::vector<int>> Window(const std::vector<int>& stops) const;
    Spin Evaluate(const std::vector<int>& stops) const;
    // Every combination of stops when there are at most maxCombinations, else spins random draws.
    Estimate Measure(std::uint64_t maxCombinations, std::uint64_t spins, std::uint64_t seed) const;

private:
    int BestRow(const int* ids) const;
    void Accumulate(const std::vector<int>& stops, Estimate& e) const;

    MachineDefinition def_;
    std::vector<PayLine> full_;
    std::vector<std::vector<int>> lines_;
    int symbols_ = 0;
    // Best row for every tuple of symbols on a line (index in base symbols_), -2 when not computed.
    mutable std::vector<int> memo_;
};

}  // namespace Norq
