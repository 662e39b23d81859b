/*
 * Holds the payout engine to results worked out by other means. Count is a plain loop over the
 * stops that rebuilds each window and scans the table, and Exhaustive must match its sums on
 * random small machines; the totals are also rebuilt window by window through Evaluate and
 * PayoutTotals::Add. EvaluateCombination is held to Evaluate at the decoded stops, and
 * SamplePayout to a replay of its draws from the same seed. Hand-made machines with known odds
 * cover return, spread and free spins.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <random>

#include "core/math/PayoutCalculator.h"
#include "platform/Engine.h"
#include "platform/Random.h"

namespace Norq {
namespace {

// Narrows a 128-bit sum for the gtest comparisons and drops the high bits without a check. The
// random machines fit: a spin gives at most (6 * 20 + 10) * 3^6 * 3 = 284310 coins, and its square
// times 7^5 = 16807 combinations is about 1.4e15. Sums that may pass 64 bits are compared with ==
// instead.
std::int64_t I64(__int128 v) {
    return static_cast<std::int64_t>(v);
}

PayoutRow Row(std::array<int, 5> line, int pay, int freeSpins = 0, int payMult = 1, int freeSpinsMult = 1) {
    PayoutRow r;
    r.line = line;
    r.pay = pay;
    r.freeSpins = freeSpins;
    r.payMult = payMult;
    r.freeSpinsMult = freeSpinsMult;
    return r;
}

// Five strips of 20 with symbol 0 on two positions each, one line along the middle row.
PayoutMachine FiveReelExample() {
    PayoutMachine m;
    m.symbolCount = 3;
    for (int r = 0; r < 5; ++r) {
        std::vector<int> strip(20, 1);
        strip[3] = 0;
        strip[11] = 0;
        strip[7] = 2;
        m.strips.push_back(strip);
        m.windowRows.push_back(3);
    }
    m.lines = {{1, 1, 1, 1, 1}};
    m.payTable = {Row({0, 0, 0, -1, -1}, 10)};
    return m;
}

TEST(PayoutCalculatorTest, FiveReelExampleGivesOnePercent) {
    PayoutCalculator calc(FiveReelExample());
    ASSERT_EQ(calc.Error(), "");
    const auto t = calc.Exhaustive(2);
    // Of the 20^5 combinations, 2 * 2 * 2 * 20 * 20 = 3200 hit; at 10 coins for the one line bet
    // that is 32000 coins back, or 1 percent.
    EXPECT_EQ(t.combinations, 3200000u);
    // 0.1 * 0.1 * 0.1 of the combinations hit the row.
    EXPECT_EQ(t.rowHits[0], 3200u);
    EXPECT_EQ(t.wins, 3200u);
    const auto f = PayoutFigures::From(t);
    EXPECT_NEAR(f.payoutPercent, 1.0, 1e-12);
    EXPECT_NEAR(f.playRtpPercent, 1.0, 1e-12);
    EXPECT_NEAR(f.hitFrequency, 0.001, 1e-15);
    EXPECT_EQ(f.maxCoins, 10);
}

TEST(PayoutCalculatorTest, CombinationsAreTheProductOfTheStripLengths) {
    PayoutMachine m;
    m.symbolCount = 2;
    m.strips = {{0, 1, 0}, {0, 1, 1, 0}, {1, 0, 1, 0, 1}};
    m.windowRows = {3, 3, 3};
    m.lines = {{1, 1, 1}};
    PayoutCalculator calc(m);
    EXPECT_EQ(calc.Exhaustive(1).combinations, 60u);
    // The last reel turns fastest: 59 = 2 * 20 + 3 * 5 + 4 gives stops 2, 3, 4, and 5 = 1 * 5
    // gives 0, 1, 0.
    EXPECT_EQ(calc.DecodeCombination(59), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(calc.DecodeCombination(5), (std::vector<int>{0, 1, 0}));
}

TEST(PayoutCalculatorTest, RejectsMachinesThatCannotBeEvaluated) {
    // Each case breaks one thing in a machine that is otherwise accepted, so the error can only
    // come from that change.
    struct Case {
        const char* name;
        void (*spoil)(PayoutMachine&);
    };
    const Case cases[] = {
        {"empty strip", [](PayoutMachine& m) { m.strips[1].clear(); }},
        {"unknown symbol", [](PayoutMachine& m) { m.strips[0][0] = 7; }},
        {"row outside window", [](PayoutMachine& m) { m.lines[0][2] = 3; }},
        {"short line", [](PayoutMachine& m) { m.lines[0].pop_back(); }},
        {"negative pay", [](PayoutMachine& m) { m.payTable[0].pay = -1; }},
        {"missing rows", [](PayoutMachine& m) { m.windowRows.pop_back(); }},
    };
    for (const auto& c : cases) {
        PayoutMachine m = FiveReelExample();
        c.spoil(m);
        PayoutCalculator calc(m);
        EXPECT_NE(calc.Error(), "") << c.name;
        EXPECT_EQ(calc.Exhaustive(1).combinations, 0u) << c.name;
    }
}

// Window per reel from the stop, row 0 at the top; evaluated line by line against the table, without any
// of the engine's lookups.
struct Reference {
    // linePayAnalysis takes the multipliers but leaves out the scatter pay, while coins has both;
    // spins counts the free spins won.
    std::int64_t linePayAnalysis = 0, scatterPay = 0, wins = 0;
    std::int64_t coins = 0, coins2 = 0, spins = 0, spins2 = 0, coinsSpins = 0, hits = 0, maxCoins = 0;
    std::vector<std::int64_t> rowHits;
};

// Steps through each stop combination and sums what its window pays. The machine must be one the
// calculator accepts, as nothing is checked here: an empty strip would make the modulo divide by
// zero.
Reference Count(const PayoutMachine& m) {
    Reference ref;
    ref.rowHits.assign(m.payTable.size(), 0);
    const int reels = m.ReelsCount();
    std::vector<int> p(reels, 0);
    while (true) {
        std::vector<std::vector<int>> win(reels);
        int scatters = 0;
        for (int r = 0; r < reels; ++r) {
            const int n = static_cast<int>(m.strips[r].size());
            const int w = m.windowRows[r];
            bool hasWild = false;
            for (int k = 0; k < w; ++k) {
                // The stop is the bottom row and the window reads back up from it. With 5
                // positions, 3 rows and stop 4, the rows from the top are positions 1, 0 and 4. A
                // strip shorter than the window wraps and shows a position twice.
                win[r].push_back(m.strips[r][(p[r] + w - 1 - k) % n]);
                hasWild = hasWild || win[r].back() == m.wild_id;
            }
            // Expansion comes before the scatter count, so scatters covered by the wild no longer
            // count, unless both share an id; then each row of the reel counts.
            if (m.expandingWild && hasWild) win[r].assign(w, m.wild_id);
            for (int id : win[r]) scatters += id == m.scatter_id;
        }
        std::int64_t pay = 0, fs = 0, pm = 1, fm = 1;
        for (const auto& line : m.lines) {
            const PayoutRow* best = nullptr;
            int bestIndex = -1;
            for (std::size_t i = 0; i < m.payTable.size(); ++i) {
                const auto& row = m.payTable[i];
                bool ok = true;
                for (int r = 0; r < reels; ++r) {
                    // An any entry accepts even a reel the line skips. For a named symbol, the
                    // check for -1 must come before the lookup, which would otherwise index
                    // outside the window.
                    if (row.line[r] < 0) continue;
                    ok = ok && line[r] >= 0 && win[r][line[r]] == row.line[r];
                }
                // More pay or more free spins than the current choice is enough, so table order
                // decides: after a row paying 10, a row paying 5 with 3 free spins takes over.
                if (ok && (!best || row.pay > best->pay || row.freeSpins > best->freeSpins)) {
                    best = &row;
                    bestIndex = static_cast<int>(i);
                }
            }
            if (!best) continue;
            ++ref.rowHits[bestIndex];
            pay += best->pay;
            fs += best->freeSpins;
            // The multipliers of separate lines multiply each other, and values below 1 count as
            // 1, so a row with 0 does not wipe out the spin.
            pm *= std::max(1, best->payMult);
            fm *= std::max(1, best->freeSpinsMult);
        }
        std::int64_t sp = 0, sfs = 0, spm = 1, sfm = 1;
        // The count has to match exactly, and with no break the last of several rows for the same
        // count applies. Rows for 0 scatters are passed over.
        if (m.useScatter)
            for (const auto& s : m.scatterPayTable)
                if (s.scattersCount > 0 && s.scattersCount == scatters) {
                    sp = s.pay;
                    sfs = s.freeSpins;
                    spm = std::max(1, s.payMult);
                    sfm = std::max(1, s.freeSpinsMult);
                }
        const std::int64_t linePay = pay * pm * spm;
        ref.linePayAnalysis += linePay;
        ref.scatterPay += sp;
        // A window with nothing but scatter free spins is no win here, because fs holds only those
        // of the lines; it does count in hits below, where k includes sfs.
        ref.wins += (linePay > 0 || sp > 0 || fs >= 1) ? 1 : 0;
        const std::int64_t c = (pay + sp) * pm * spm;
        const std::int64_t k = (fs + sfs) * fm * sfm;
        ref.coins += c;
        ref.coins2 += c * c;
        ref.spins += k;
        ref.spins2 += k * k;
        ref.coinsSpins += c * k;
        ref.hits += (c > 0 || k > 0) ? 1 : 0;
        ref.maxCoins = std::max(ref.maxCoins, c);
        // Advance the stops like an odometer from the last reel; once the carry runs off the first
        // reel, each combination has been seen.
        int d = reels - 1;
        while (d >= 0 && ++p[d] == static_cast<int>(m.strips[d].size())) p[d--] = 0;
        if (d < 0) break;
    }
    return ref;
}

// Draws a machine the calculator must accept, with at most five reels of seven positions so that
// Count stays quick. It may have multipliers of 0, lines that skip reels, windows taller than a
// strip, scatter rows with equal or zero counts, and one id for both scatter and wild. The order
// of the pick calls matters: a call added or moved changes the machines that follow from a seed.
PayoutMachine RandomMachine(std::mt19937& gen, bool expandingWild) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
    PayoutMachine m;
    m.symbolCount = pick(3, 6);
    const int reels = pick(3, 5);
    for (int r = 0; r < reels; ++r) {
        std::vector<int> strip(pick(3, 7));
        for (int& s : strip) s = pick(0, m.symbolCount - 1);
        m.strips.push_back(strip);
        m.windowRows.push_back(pick(1, 4));
    }
    for (int l = pick(1, 6); l > 0; --l) {
        std::vector<int> line;
        for (int r = 0; r < reels; ++r) line.push_back(pick(-1, m.windowRows[r] - 1));
        m.lines.push_back(line);
    }
    for (int i = pick(1, 12); i > 0; --i) {
        PayoutRow row;
        for (int r = 0; r < reels; ++r) row.line[r] = pick(-1, m.symbolCount - 1);
        row.pay = pick(0, 20);
        row.freeSpins = pick(0, 3) == 0 ? pick(1, 3) : 0;
        row.payMult = pick(0, 4) == 0 ? pick(0, 3) : 1;
        row.freeSpinsMult = pick(0, 4) == 0 ? pick(0, 3) : 1;
        m.payTable.push_back(row);
    }
    m.useScatter = pick(0, 1) == 1;
    m.scatter_id = pick(0, m.symbolCount - 1);
    m.wild_id = pick(0, m.symbolCount - 1);
    m.expandingWild = expandingWild;
    for (int c = 1; c <= 4; ++c) {
        PayoutScatterRow s;
        s.scattersCount = pick(0, 5);
        s.pay = pick(0, 10);
        s.freeSpins = pick(0, 2);
        s.payMult = pick(0, 3);
        s.freeSpinsMult = pick(0, 2);
        m.scatterPayTable.push_back(s);
    }
    return m;
}

TEST(PayoutCalculatorTest, AgreesWithAnIndependentCountOnSmallMachines) {
    std::mt19937 gen(20240611);
    for (int i = 0; i < 40; ++i) {
        const PayoutMachine m = RandomMachine(gen, i % 4 == 3);
        PayoutCalculator calc(m);
        ASSERT_EQ(calc.Error(), "") << "machine " << i;
        const Reference ref = Count(m);
        const PayoutTotals t = calc.Exhaustive(1 + i % 3);
        SCOPED_TRACE("machine " + std::to_string(i));
        EXPECT_EQ(t.combinations, m.Combinations());
        EXPECT_EQ(I64(t.sumLinePay), ref.linePayAnalysis);
        EXPECT_EQ(I64(t.sumScatterPay), ref.scatterPay);
        EXPECT_EQ(static_cast<std::int64_t>(t.wins), ref.wins);
        EXPECT_EQ(I64(t.sumCoins), ref.coins);
        EXPECT_EQ(I64(t.sumCoins2), ref.coins2);
        EXPECT_EQ(I64(t.sumFreeSpins), ref.spins);
        EXPECT_EQ(I64(t.sumFreeSpins2), ref.spins2);
        EXPECT_EQ(I64(t.sumCoinsFreeSpins), ref.coinsSpins);
        EXPECT_EQ(static_cast<std::int64_t>(t.hits), ref.hits);
        EXPECT_EQ(t.maxCoins, ref.maxCoins);
        for (std::size_t r = 0; r < ref.rowHits.size(); ++r)
            EXPECT_EQ(static_cast<std::int64_t>(t.rowHits[r]), ref.rowHits[r]) << "row " << r;
        // Windows that pay 0 coins must be in the distribution too, or its counts would not reach
        // the number of combinations.
        std::uint64_t counted = 0;
        for (const auto& [coins, n] : t.coinDistribution) counted += n;
        EXPECT_EQ(counted, t.combinations);
    }
}

// The walk's fast bookkeeping against one window at a time through PayoutTotals::Add, field by field:
// row and scatter-row coins, both distributions and the second moments included.
TEST(PayoutCalculatorTest, TheWalkKeepsTheBooksOfEveryWindowAddedOneByOne) {
    std::mt19937 gen(4242);
    for (int i = 0; i < 30; ++i) {
        const PayoutMachine m = RandomMachine(gen, i % 4 == 1);
        PayoutCalculator calc(m);
        ASSERT_EQ(calc.Error(), "") << "machine " << i;
        PayoutTotals one;
        for (std::uint64_t k = 0; k < m.Combinations(); ++k)
            one.Add(calc.Evaluate(calc.DecodeCombination(k)), m);
        const PayoutTotals t = calc.Exhaustive(1 + i % 2);
        SCOPED_TRACE("machine " + std::to_string(i));
        EXPECT_EQ(t.combinations, one.combinations);
        EXPECT_EQ(t.wins, one.wins);
        EXPECT_EQ(t.hits, one.hits);
        EXPECT_EQ(t.coinHits, one.coinHits);
        EXPECT_EQ(t.freeSpinHits, one.freeSpinHits);
        // The number in a failure message is the position in this list, from 0 for sumLinePay to 8
        // for sumScatterCoins.
        const std::pair<__int128, __int128> sums[] = {{t.sumLinePay, one.sumLinePay},
                                                      {t.sumScatterPay, one.sumScatterPay},
                                                      {t.sumCoins, one.sumCoins},
                                                      {t.sumCoins2, one.sumCoins2},
                                                      {t.sumFreeSpins, one.sumFreeSpins},
                                                      {t.sumFreeSpins2, one.sumFreeSpins2},
                                                      {t.sumCoinsFreeSpins, one.sumCoinsFreeSpins},
                                                      {t.sumLineCoins, one.sumLineCoins},
                                                      {t.sumScatterCoins, one.sumScatterCoins}};
        for (std::size_t s = 0; s < std::size(sums); ++s)
            EXPECT_EQ(I64(sums[s].first), I64(sums[s].second)) << "sum " << s;
        EXPECT_EQ(t.maxCoins, one.maxCoins);
        EXPECT_EQ(t.maxFreeSpins, one.maxFreeSpins);
        EXPECT_EQ(t.coinDistribution, one.coinDistribution);
        EXPECT_EQ(t.freeSpinDistribution, one.freeSpinDistribution);
        EXPECT_EQ(t.rowHits, one.rowHits);
        EXPECT_EQ(t.scatterRowHits, one.scatterRowHits);
        ASSERT_EQ(t.rowCoins.size(), one.rowCoins.size());
        for (std::size_t r = 0; r < t.rowCoins.size(); ++r)
            EXPECT_EQ(I64(t.rowCoins[r]), I64(one.rowCoins[r]));
        ASSERT_EQ(t.scatterRowCoins.size(), one.scatterRowCoins.size());
        for (std::size_t r = 0; r < t.scatterRowCoins.size(); ++r)
            EXPECT_EQ(I64(t.scatterRowCoins[r]), I64(one.scatterRowCoins[r]));
    }
}

// Compares what two spins paid. Stops are not compared, so a caller that needs them equal checks
// them itself, as the test past 32 bits does.
void ExpectSameOutcome(const PayoutSpin& a, const PayoutSpin& b, const std::string& where) {
    SCOPED_TRACE(where);
    EXPECT_EQ(a.linePay, b.linePay);
    EXPECT_EQ(a.lineFreeSpins, b.lineFreeSpins);
    EXPECT_EQ(a.linePayMult, b.linePayMult);
    EXPECT_EQ(a.lineFreeSpinsMult, b.lineFreeSpinsMult);
    EXPECT_EQ(a.winningRows, b.winningRows);
    EXPECT_EQ(a.scatterRow, b.scatterRow);
    EXPECT_EQ(a.scatterCount, b.scatterCount);
    EXPECT_EQ(a.Coins(), b.Coins());
    EXPECT_EQ(a.FreeSpins(), b.FreeSpins());
}

// The sampled rounds read a combination index straight into keys; the window at the decoded stops is
// the reference. Strips of one position and lines that skip reels are the awkward cases of that split.
TEST(PayoutCalculatorTest, ACombinationIndexGivesTheWindowAtItsStops) {
    std::mt19937 gen(77);
    for (int i = 0; i < 30; ++i) {
        PayoutMachine m = RandomMachine(gen, i % 3 == 2);
        // Odd machines get one reel with a single position, which shows the same symbol on each of
        // its rows and adds a factor of 1 to the combinations.
        if (i % 2 == 1) m.strips[i % m.strips.size()] = {m.symbolCount - 1};
        PayoutCalculator calc(m);
        ASSERT_EQ(calc.Error(), "") << "machine " << i;
        // One object takes each result in turn, so anything left over from the previous
        // combination would show as a difference.
        PayoutSpin drawn;
        for (std::uint64_t k = 0; k < m.Combinations(); ++k) {
            calc.EvaluateCombination(k, drawn);
            ExpectSameOutcome(drawn, calc.Evaluate(calc.DecodeCombination(k)),
                              "machine " + std::to_string(i) + " combination " + std::to_string(k));
            if (HasFailure()) return;
        }
    }
}

// Past 2^32 combinations the index is split with 64-bit divisions; both sides of that edge and the
// last combination give their own windows.
TEST(PayoutCalculatorTest, CombinationIndexesPastThirtyTwoBitsGiveTheirWindows) {
    std::mt19937 gen(5);
    PayoutMachine m = RandomMachine(gen, false);
    m.symbolCount = 4;
    m.strips.clear();
    m.windowRows.assign(5, 3);
    for (int r = 0; r < 5; ++r) {
        // Lengths 97 to 101 multiply to 9505049400 combinations, a little over twice 2^32.
        std::vector<int> strip(97 + r);
        for (std::size_t p = 0; p < strip.size(); ++p) strip[p] = static_cast<int>((p * (r + 1) + p / 7) % 4);
        m.strips.push_back(strip);
    }
    m.lines = {{1, 1, 1, 1, 1}, {0, 1, 2, 1, 0}, {2, -1, 0, -1, 2}};
    for (auto& row : m.payTable)
        for (int& id : row.line) id = id < 0 ? -1 : id % 4;
    m.scatter_id = 3;
    PayoutCalculator calc(m);
    ASSERT_EQ(calc.Error(), "");
    const std::uint64_t n = m.Combinations();
    ASSERT_GT(n, std::uint64_t{UINT32_MAX});
    PayoutSpin drawn;
    for (std::uint64_t k : {std::uint64_t{0}, std::uint64_t{UINT32_MAX} - 1, std::uint64_t{UINT32_MAX},
                            std::uint64_t{UINT32_MAX} + 1, n / 3, n - 1}) {
        calc.EvaluateCombination(k, drawn);
        ExpectSameOutcome(drawn, calc.Evaluate(calc.DecodeCombination(k)),
                          "combination " + std::to_string(k));
        EXPECT_EQ(drawn.stops, calc.DecodeCombination(k));
    }
}

TEST(PayoutCalculatorTest, LinesOverMoreReelsThanRowsHoldNeverWin) {
    PayoutMachine m;
    m.symbolCount = 1;
    m.strips.assign(6, {0});
    m.windowRows.assign(6, 1);
    // Each cell is symbol 0, so the row would match if its five entries were enough for a six-reel
    // line. The machine is accepted but pays nothing.
    m.lines = {{0, 0, 0, 0, 0, 0}};
    m.payTable = {Row({0, 0, 0, -1, -1}, 5)};
    PayoutCalculator calc(m);
    ASSERT_EQ(calc.Error(), "");
    EXPECT_EQ(I64(calc.Exhaustive(1).sumCoins), 0);
}

// One reel, one row: symbol 0 pays 4, symbol 1 gives a free spin. A paid spin ends on its first spin
// without a free spin, which pays 4 one time in three: E[T] = 4/3, Var[T] = 32/9.
TEST(PayoutCalculatorTest, FreeSpinsAreValuedAsTheSpinsTheyAre) {
    PayoutMachine m;
    m.symbolCount = 4;
    m.strips = {{0, 1, 2, 3}};
    m.windowRows = {1};
    m.lines = {{0}};
    m.payTable = {Row({0, -1, -1, -1, -1}, 4), Row({1, -1, -1, -1, -1}, 0, 1)};
    PayoutCalculator calc(m);
    const auto f = PayoutFigures::From(calc.Exhaustive(1));
    EXPECT_TRUE(f.freeSpinsBounded);
    // Each spin pays 4 * 1/4 = 1 coin on average and leads to 1/4 of a further spin, so a paid
    // spin stands for 1 / (1 - 1/4) = 4/3 spins: 100 percent from the base spin and 33.3 from the
    // free ones.
    EXPECT_NEAR(f.playRtpPercent, 400.0 / 3, 1e-9);
    EXPECT_NEAR(f.payoutPercent, 100.0, 1e-9);
    EXPECT_NEAR(f.baseLineRtpPercent, 100.0, 1e-9);
    EXPECT_NEAR(f.freeGamesRtpPercent, 100.0 / 3, 1e-9);
    // Only the last spin can pay, so the second moment is 16/3, and 16/3 - (4/3)^2 = 32/9. The
    // next figure is the number of spins at which 1.96 standard errors shrink to 0.01 of the bet,
    // about 136586.
    EXPECT_NEAR(f.stdDevPerSpin, std::sqrt(32.0 / 9), 1e-9);
    EXPECT_NEAR(f.spinsForOnePercent, std::ceil(std::pow(1.959963984540054 * std::sqrt(32.0 / 9) / 0.01, 2)),
                1);

    // One free spin or more per spin on average never ends.
    m.payTable[1].freeSpins = 4;
    const auto unbounded = PayoutFigures::From(PayoutCalculator(m).Exhaustive(1));
    EXPECT_FALSE(unbounded.freeSpinsBounded);
}

// The multipliers of the winning rows and of the scatter multiply the whole spin.
TEST(PayoutCalculatorTest, MultipliersApplyToTheWholeSpin) {
    PayoutMachine m;
    m.symbolCount = 3;
    m.strips = {{0}, {0}, {0}};
    m.windowRows = {3, 3, 3};
    m.lines = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}};
    m.payTable = {Row({0, 0, 0, -1, -1}, 5, 0, 2)};
    m.useScatter = true;
    m.scatter_id = 0;
    m.scatterPayTable = {{9, 7, 0, 3, 1}};
    const PayoutSpin o = PayoutCalculator(m).Evaluate({0, 0, 0});
    // Three lines pay 5 each and their multipliers make 2^3 = 8. The one-position strips fill all
    // nine cells with the scatter, which adds 7 and a factor of 3: 22 * 24 = 528 coins, or 360
    // without the scatter pay.
    EXPECT_EQ(o.linePay, 15);
    EXPECT_EQ(o.linePayMult, 8);
    EXPECT_EQ(o.scatterPay, 7);
    EXPECT_EQ(o.Coins(), (15 + 7) * 8 * 3);
    EXPECT_EQ(o.AnalysisLinePay(), 15 * 8 * 3);
    EXPECT_EQ(o.lineRows, (std::vector<int>{0, 0, 0}));
}

TEST(PayoutCalculatorTest, ThreadsDoNotChangeTheTotals) {
    std::mt19937 gen(7);
    const PayoutMachine m = RandomMachine(gen, false);
    PayoutCalculator calc(m);
    const auto a = calc.Exhaustive(1);
    const auto b = calc.Exhaustive(3);
    EXPECT_EQ(a.combinations, b.combinations);
    EXPECT_TRUE(a.sumCoins2 == b.sumCoins2);
    EXPECT_EQ(a.coinDistribution, b.coinDistribution);
    EXPECT_EQ(a.rowHits, b.rowHits);
}

TEST(PayoutCalculatorTest, BatchDrawsAreTheSingleDraws) {
    Engine engine;
    const std::uint64_t counts[] = {0,
                                    1,
                                    2,
                                    1000,
                                    std::uint64_t{INT_MAX},
                                    std::uint64_t{INT_MAX} + 1,
                                    (std::uint64_t{1} << 40) + 3,
                                    UINT64_MAX};
    for (std::uint64_t n : counts) {
        Random::InitState(12);
        std::vector<std::uint64_t> single(700);
        for (auto& k : single) k = DrawCombination(n);
        // The next value shows how far the generator has moved, so a batch that uses more or fewer
        // raw numbers than single calls is caught even if its results agree.
        const std::uint64_t after = Random::NextU64();
        Random::InitState(12);
        std::vector<std::uint64_t> batch(700);
        // Two calls of 300 and 400 must join without a gap, so a batch may not discard numbers
        // drawn ahead.
        DrawCombinations(n, batch.data(), 300);
        DrawCombinations(n, batch.data() + 300, 400);
        EXPECT_EQ(batch, single) << n;
        EXPECT_EQ(Random::NextU64(), after) << n;
    }
}

// Rounds that pay the largest amount carry the sampled sums past 64 bits: they stay exact, as a
// plain 128-bit count of the same rounds has them.
TEST(PayoutCalculatorTest, SampledSumsPastSixtyFourBitsStayExact) {
    Engine engine;
    PayoutMachine m;
    m.symbolCount = 2;
    m.strips.assign(3, {0, 1, 0});
    m.windowRows.assign(3, 1);
    m.lines.assign(4, {0, 0, 0});
    // Four lines at 2^16 each multiply to 2^64: the spin pays the largest amount.
    m.payTable = {Row({0, 0, 0, -1, -1}, INT_MAX, 0, 65536)};
    m.useScatter = true;
    m.scatter_id = 1;
    m.scatterPayTable = {{3, INT_MAX, 0, 1, 1}};
    PayoutCalculator calc(m);
    ASSERT_EQ(calc.Error(), "");
    const std::uint64_t rounds = 3000;
    const SampleReport rep = SamplePayout(calc, rounds, 5);

    // Seeding again replays the sampler's draws, which works as long as SamplePayout takes one
    // combination per round in the same order as DrawCombination.
    Random::InitState(5);
    __int128 coins = 0, linePay = 0, scatterPay = 0;
    std::uint64_t hits = 0, saturated = 0;
    for (std::uint64_t i = 0; i < rounds; ++i) {
        const PayoutSpin o = calc.Evaluate(calc.DecodeCombination(DrawCombination(m.Combinations())));
        coins += o.Coins();
        linePay += o.linePay;
        scatterPay += o.scatterPay;
        hits += o.Coins() > 0 ? 1 : 0;
        saturated += o.Coins() == CoinMath::kMaxCoins ? 1 : 0;
    }
    // Several spins must reach the cap, or the sum could still fit in 64 bits and the comparison
    // would prove little.
    ASSERT_GT(saturated, 2u);
    EXPECT_TRUE(rep.sumCoins == coins);
    EXPECT_TRUE(rep.sumLinePay == linePay);
    EXPECT_TRUE(rep.sumScatterPay == scatterPay);
    EXPECT_EQ(rep.hits, hits);
    // Four lines bet four coins, hence the division by 4; the tolerance is relative because the
    // percentage is huge.
    EXPECT_NEAR(rep.playRtpPercent, static_cast<double>(static_cast<long double>(coins) / 4 / rounds * 100),
                1e-6 * rep.playRtpPercent);
}

TEST(PayoutCalculatorTest, SampledPayoutIsRepeatableAndCoversTheExactReturn) {
    Engine engine;
    PayoutMachine m = FiveReelExample();
    m.payTable.push_back(Row({1, 1, 1, -1, -1}, 1));
    // Two 2s come up with chance 1/400, so about 250 of the 100000 rounds are free spins, which is
    // why paidRounds stays below rounds. The exact return is 0.631625 / 0.9975, about 63.3
    // percent.
    m.payTable.push_back(Row({2, 2, -1, -1, -1}, 3, 1));
    PayoutCalculator calc(m);
    const auto exact = PayoutFigures::From(calc.Exhaustive(2));
    const auto a = SamplePayout(calc, 100000, 42);
    const auto b = SamplePayout(calc, 100000, 42);
    EXPECT_EQ(a.rounds, 100000u);
    EXPECT_EQ(a.wins, b.wins);
    EXPECT_EQ(a.playRtpPercent, b.playRtpPercent);
    EXPECT_LE(a.playCiLow, a.playRtpPercent);
    EXPECT_GE(a.playCiHigh, a.playRtpPercent);
    // An interval can miss the exact value by chance, so a changed seed or machine may fail here
    // even with a correct sampler.
    EXPECT_LE(a.playCiLow, exact.playRtpPercent);
    EXPECT_GE(a.playCiHigh, exact.playRtpPercent);
    EXPECT_LT(a.paidRounds, a.rounds);
    const auto c = SamplePayout(calc, 100000, 43);
    EXPECT_NE(a.playRtpPercent, c.playRtpPercent);
}

}  // namespace
}  // namespace Norq
