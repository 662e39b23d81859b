#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/math/JackpotOdds.h"
#include "core/math/PayoutCalculator.h"
#include "core/math/PngWriter.h"

namespace Norq {

// The designer's figures of one jackpot as JSON.
nlohmann::json JackpotJson(const JackpotFigures& jp);

// One band of the win-size distribution, in multiples of the total bet.
struct WinBucket {
    std::string label;
    double lowTimesBet = 0;   // inclusive
    double highTimesBet = 0;  // exclusive; infinity for the last band
    std::uint64_t combinations = 0;
    double probability = 0;
    double shareOfReturn = 0;  // of the coins of a spin
};

// The machine's PAR sheet: what a designer or a regulator reads before release, built from the exact
// totals of every window combination.
class ParSheet {
public:
    ParSheet(std::string machineID, std::vector<std::string> symbolNames, PayoutMachine machine,
             PayoutTotals totals);

    const PayoutFigures& Figures() const { return figures_; }
    // The machine's jackpots, at the total bet their return share was worked out for.
    void SetJackpots(std::vector<JackpotFigures> jackpots, std::int64_t totalBet) {
        jackpots_ = std::move(jackpots);
        jackpotBet_ = totalBet;
    }
    std::vector<WinBucket> WinDistribution() const;

    nlohmann::json ToJson() const;
    std::string ToMarkdown() const;
    // Bars of the probability of each win band on a logarithmic scale.
    PngWriter PlotWinDistribution() const;

    // "any" for -1, the symbol's name, or its id for a symbol without a name.
    std::string SymbolName(int id) const;
    std::string RowText(const PayoutRow& row) const;

private:
    std::string machineID_;
    std::vector<std::string> names_;
    PayoutMachine machine_;
    PayoutTotals totals_;
    PayoutFigures figures_;
    std::vector<JackpotFigures> jackpots_;
    std::int64_t jackpotBet_ = 0;
};

}  // namespace Norq
