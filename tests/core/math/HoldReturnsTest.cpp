/*
 * Checks the return figures for held reels against a plain count over a small machine. Small
 * builds the machine, and MeanGiven walks its windows and averages the coins of those where the
 * held reels rest at given positions. The test turns these means into percentages of the bet and
 * compares them with the rows of HoldReturns::Compute. Resolver and calculator are built from the
 * same SlotMath, so a difference can only come from the way the returns are worked out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/math/HoldReturns.h"
#include "core/math/MachineFile.h"
#include "core/math/PayoutCalculator.h"
#include "core/math/SpinResolver.h"

namespace Norq {
namespace {

// Three reels of three rows (A B W S), three lines: small enough to hold every reel at every position
// and count the rest by hand.
MachineDefinition Small(bool expanding) {
    MachineDefinition d;
    d.machineID = "hold";
    // The order fixes the ids used below: A is 0, B is 1, W is 2 and S is 3.
    for (const char* n : {"A", "B", "W", "S"}) d.slotIcons.push_back({n, "", "", true});
    // Keeps the wild from standing in for the scatter.
    d.slotIcons[3].useWildSubstitute = false;
    // The strips hold 7, 6 and 8 symbols, which makes 336 windows. Their different lengths let a
    // mix-up of reels show in the figures.
    for (const auto& strip :
         std::vector<std::vector<int>>{{0, 1, 0, 2, 3, 1, 0}, {1, 0, 2, 0, 1, 3}, {0, 0, 1, 3, 2, 1, 1, 0}}) {
        ReelDefinition r;
        r.symbOrder = strip;
        d.reels.push_back(r);
    }
    d.useWild = true;
    d.wild_id = 2;
    d.useScatter = true;
    d.scatter_id = 3;
    d.lines = {{1, 1, 1}, {0, 0, 0}, {2, 2, 2}};
    d.payTable = {PayLine({0, 0, 0}, 10, 0), PayLine({1, 1, 1}, 20, 0), PayLine({0, 0, -1}, 2, 0)};
    ScatterPay s;
    s.scattersCount = 2;
    s.pay = 3;
    d.scatterPayTable = {s};
    d.wildFeature.expanding = expanding;
    d.hold.enabled = true;
    // At most two of three reels are held, so one still spins, and Compute gives rows for 0, 1 and
    // 2 held.
    d.hold.maxHold = 2;
    // The entry for n held reels is at n - 1: one costs 3 times the bet and two cost 5 times. The
    // last two entries are not reached with maxHold 2.
    d.hold.betMultipliers = {3, 5, 6, 8};
    return d;
}

// Mean coins of a spin (line bet 1, every line) over every window whose reels in `held` rest at `at`.
double MeanGiven(const SpinResolver& resolver, const MachineDefinition& d, const std::vector<int>& held,
                 const std::vector<int>& at) {
    // Needs at least one reel, and positions that exist on the strips; otherwise no window fits
    // and the mean is 0 / 0.
    std::vector<int> stops(d.reels.size(), 0);
    double sum = 0;
    long count = 0;
    while (true) {
        bool fits = true;
        // held and at run in parallel. With both empty every window fits, which gives the plain
        // mean.
        for (std::size_t i = 0; i < held.size(); ++i) fits = fits && stops[held[i]] == at[i];
        if (fits) {
            sum += static_cast<double>(resolver.ResolveAllLines(stops, 1).coins);
            ++count;
        }
        // Counts up like an odometer with the last reel fastest: {0, 0, 7} is followed by {0, 1,
        // 0}. When reel 0 wraps as well, after {6, 5, 7}, every window has been seen and the mean
        // is returned.
        std::size_t r = stops.size();
        while (r > 0) {
            --r;
            if (++stops[r] < static_cast<int>(d.reels[r].symbOrder.size())) break;
            stops[r] = 0;
            if (r == 0) return sum / count;
        }
    }
}

TEST(HoldReturnsTest, BlindHoldsDivideThePlainReturnAndPickedHoldsAreTheReturnGivenTheirPositions) {
    for (bool expanding : {false, true}) {
        SCOPED_TRACE(expanding ? "expanding wild" : "plain wilds");
        const MachineDefinition d = Small(expanding);
        const SpinResolver resolver(SlotMath::FromDefinition(d));
        const PayoutCalculator calc(PayoutMachine::FromMath(resolver.Math()));
        ASSERT_EQ(calc.Error(), "");
        // The figures must not depend on how the work is split among threads.
        for (int threads : {1, 3}) {
            const HoldReturns h = HoldReturns::Compute(calc, d.hold, threads);
            ASSERT_EQ(h.Rows().size(), 3u);
            const double lines = 3, plain = MeanGiven(resolver, d, {}, {});
            // Exhaustive totals are the plain return.
            const PayoutTotals t = calc.Exhaustive(1);
            EXPECT_NEAR(plain, static_cast<double>(t.sumCoins) / static_cast<double>(t.combinations), 1e-9);
            for (const HoldReturnRow& row : h.Rows()) {
                SCOPED_TRACE(row.held);
                EXPECT_EQ(row.multiplier, d.hold.Multiplier(row.held));
                // Positions picked blindly average out to the plain return, so only the dearer bet
                // counts: with two reels held the figure is a fifth of the plain one.
                EXPECT_NEAR(row.blindPercent, 100 * plain / (lines * row.multiplier), 1e-9);
                EXPECT_EQ(row.extremesKnown, row.held > 0);
                // With nothing held there is no choice of reels or positions, hence no best or
                // worst.
                if (!row.extremesKnown) continue;
                // Every choice of reels and positions, counted directly.
                double best = -1, worst = 1e300;
                std::vector<int> bestReels, bestStops;
                // For two held reels the pairs are (0,1), (0,2) and (1,2). For one held reel the b
                // loop makes a single pass with b = 3, which stands for no reel.
                for (int a = 0; a < 3; ++a)
                    for (int b = row.held == 2 ? a + 1 : 3; b < (row.held == 2 ? 3 : 4); ++b) {
                        const std::vector<int> reels =
                            row.held == 2 ? std::vector<int>{a, b} : std::vector<int>{a};
                        // With one reel held b is 3, past the last reel, so d.reels[b] must not be
                        // read then.
                        const int nb = row.held == 2 ? static_cast<int>(d.reels[b].symbOrder.size()) : 1;
                        for (int pa = 0; pa < static_cast<int>(d.reels[a].symbOrder.size()); ++pa)
                            for (int pb = 0; pb < nb; ++pb) {
                                const std::vector<int> at =
                                    row.held == 2 ? std::vector<int>{pa, pb} : std::vector<int>{pa};
                                const double pct =
                                    100 * MeanGiven(resolver, d, reels, at) / (lines * row.multiplier);
                                // The strict comparison keeps the first choice on a tie, in order
                                // of reels and then stops, and Compute has to settle ties the same
                                // way for bestReels and bestStops to match.
                                if (pct > best) best = pct, bestReels = reels, bestStops = at;
                                worst = std::min(worst, pct);
                            }
                    }
                EXPECT_NEAR(row.bestPercent, best, 1e-9);
                EXPECT_NEAR(row.worstPercent, worst, 1e-9);
                EXPECT_EQ(row.bestReels, bestReels);
                EXPECT_EQ(row.bestStops, bestStops);
                EXPECT_GT(row.bestPercent, row.blindPercent);
            }
            const nlohmann::json j = h.ToJson();
            EXPECT_EQ(j.size(), 3u);
            // The row for 0 held leaves the best figure out instead of writing a placeholder.
            EXPECT_FALSE(j[0].contains("bestReturnPercent"));
            EXPECT_EQ(j[2]["bestHold"]["reels"].size(), 2u);
            EXPECT_NE(h.ToMarkdown().find("| 2 | 5 | "), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace Norq
