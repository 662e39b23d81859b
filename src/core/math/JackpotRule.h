#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Norq {

enum class JackPotIncType { Const = 0, Percent = 1 };

// One progressive jackpot of a machine: when it is won (a pure test of the window) and how its amount
// moves. The amount itself is the game's state, not the math's.
struct JackpotRule {
    std::string name;
    // The symbol that wins it; -1: any one symbol.
    int symbolId = -1;
    // Exactly this many equal symbols in the window win; never below 1.
    int symbolsCount = 7;
    std::int64_t startAmount = 0;
    JackPotIncType incType = JackPotIncType::Const;
    // Coins (Const) or percent of the start amount (Percent); never below 0.
    std::int64_t incValue = 1;

    // Coins added after every spin: incValue, or startAmount x incValue / 100 truncated, saturating.
    std::int64_t GrowthPerSpin() const;

    // The winning symbol id in window[reel][row] (row 0 = top), or -1. Cells are grouped by id reel by
    // reel, top row first; with symbolId -1 the first id, in order of first appearance, that stands
    // exactly symbolsCount times wins. `counts` is working space (any contents; resized as needed).
    int Find(const std::vector<std::vector<int>>& window, std::vector<int>& counts) const;
    int Find(const std::vector<std::vector<int>>& window) const {
        std::vector<int> counts;
        return Find(window, counts);
    }
};

// A jackpot that the window wins.
struct JackpotHit {
    int jackpot = -1;  // index into SlotMath::jackpots
    int symbolId = -1;
    // The winning cells, reel by reel, top row first: reel and window row.
    std::vector<int> reels;
    std::vector<int> cellRows;
};

}  // namespace Norq
