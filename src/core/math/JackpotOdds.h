#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/math/JackpotRule.h"

namespace Norq {

struct SlotMath;

// What a designer reads about one jackpot.
struct JackpotFigures {
    std::string name;
    // False when the exact odds would take too long to count (an any-symbol jackpot with a small count
    // on a large window); the figures below are then left at 0.
    bool known = true;
    // Chance that one spin (paid or free) wins it.
    double hitProbability = 0;
    // Mean spins from one win to the next, the winning spin included: 1 / hitProbability.
    double meanSpinsBetweenHits = 0;
    std::int64_t growthPerSpin = 0;
    // Expected amount when won: the start amount plus the growth of the spins since the last win.
    double expectedAmountAtHit = 0;
    // Expected jackpot coins per spin: hitProbability x expectedAmountAtHit = p x start + growth.
    double expectedCoinsPerSpin = 0;
    // Its share of the return, per coin of the given total bet, with the free spins played out.
    double returnPercent = 0;
};

// Exact jackpot odds from the reel strips: every reel's stops are equally likely and independent, so the
// count of a symbol in the window is the convolution of each reel's counts; "any symbol" jackpots add
// the joint counts of symbol sets by inclusion and exclusion.
class JackpotOdds {
public:
    // Chance that a spin wins the rule; `known` is false when the count gave up.
    static double HitProbability(const SlotMath& math, const JackpotRule& rule, bool& known);
    // spinsPerPaidSpin: spins one paid spin brings with its free spins (1 / (1 - free spins per spin)).
    static std::vector<JackpotFigures> Figures(const SlotMath& math, std::int64_t totalBet,
                                               double spinsPerPaidSpin);
};

}  // namespace Norq
