// One outcome per window, whoever works it out: the resolver, the game's win evaluation in a built
// machine scene after its reels have settled, and the designer's engines (the counting engine, its
// sampled rounds, and the list of every window that the machine's own designer operations walk).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/LineBehavior.h"
#include "core/LinesController.h"
#include "core/MachineTestKit.h"
#include "core/math/MachineFile.h"
#include "core/math/PayoutCalculator.h"
#include "core/math/PayoutMachineBuilder.h"
#include "core/math/SpinResolver.h"
#include "game/DesignerSession.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "spin/SlotController.h"
#include "spin/WinController.h"

namespace Norq {
namespace {

namespace fs = std::filesystem;
using TestKit::LoadDefinition;

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

ScatterPay Scatter(int count, int pay, int freeSpins, int payMult, int freeSpinsMult) {
    ScatterPay s;
    s.scattersCount = count;
    s.pay = pay;
    s.freeSpins = freeSpins;
    s.payMult = payMult;
    s.freeSpinsMult = freeSpinsMult;
    return s;
}

// A small machine to bend into each corner: three reels of three rows, A B W(ild) S(catter), four lines.
MachineDefinition Small() {
    MachineDefinition d;
    d.machineID = "parity";
    for (const char* n : {"A", "B", "W", "S"}) d.slotIcons.push_back({n, "", "", true});
    d.slotIcons[3].useWildSubstitute = false;
    for (const auto& strip :
         std::vector<std::vector<int>>{{0, 1, 0, 2, 3, 1, 0}, {1, 0, 2, 0, 1, 3}, {0, 0, 1, 3, 2, 1}}) {
        ReelDefinition r;
        r.symbOrder = strip;
        d.reels.push_back(r);
    }
    d.useWild = true;
    d.wild_id = 2;
    d.useScatter = true;
    d.scatter_id = 3;
    d.lines = {{1, 1, 1}, {0, 0, 0}, {2, 2, 2}, {0, 1, 2}};
    d.payTable = {PayLine({0, 0, 0}, 10, 0), PayLine({1, 1, 1}, 20, 0), PayLine({0, 0, -1}, 2, 0)};
    d.scatterPayTable = {Scatter(2, 3, 0, 1, 1), Scatter(3, 10, 2, 1, 1)};
    return d;
}

MachineDefinition SmallWith(const std::function<void(MachineDefinition&)>& bend) {
    MachineDefinition d = Small();
    bend(d);
    return d;
}

PayLine Row(std::vector<int> line, int pay, int freeSpins, int payMult = 1, int freeSpinsMult = 1) {
    PayLine r(std::move(line), pay, freeSpins);
    r.payMult = payMult;
    r.freeSpinsMult = freeSpinsMult;
    return r;
}

std::string Fixture(const std::string& name) {
    return std::string(NORQ_FIXTURE_DIR) + "/machines/" + name;
}
std::string Shipped(const std::string& name) {
    return std::string(NORQ_ASSET_DIR) + "/machines/" + name;
}

struct Case {
    std::string name;
    std::function<MachineDefinition()> machine;
    // Seeded random windows compared window by window (0: none).
    int windows = 2000;
    // Every window, and the exact totals of the engines set against those of the resolver.
    bool everyWindow = false;
    // Spins played in a built scene (0: none).
    int sceneSpins = 6;
    std::int64_t lineBet = 1;
    // Some window of the machine must pay the largest amount.
    bool saturates = false;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

std::vector<Case> Cases() {
    auto file = [](std::string path) { return [path] { return LoadDefinition(path); }; };
    std::vector<Case> cases = {
        {"fruits", file(Shipped("fruits.json")), 3000, false, 30},
        {"tower", file(Shipped("tower.json")), 3000, false, 30},
        {"ways243", file(Shipped("ways243.json")), 2000, false, 20},
        {"small, every window", Small, 500, true, 12},
        {"small at line bet 3", Small, 500, true, 6, 3},
        {"line bet off for coins and free spins",
         [] {
             return SmallWith([](MachineDefinition& d) {
                 d.useLineBetMultiplier = false;
                 d.useLineBetFreeSpinMultiplier = false;
             });
         },
         500, true, 6, 4},
        {"payMult 0 counts as 1",
         [] {
             return SmallWith([](MachineDefinition& d) {
                 for (PayLine& r : d.payTable) r.payMult = r.freeSpinsMult = 0;
             });
         },
         0, true},
        // Equal pay and free spins: the first row keeps the line, which its multiplier shows.
        {"two rows tie",
         [] {
             return SmallWith([](MachineDefinition& d) {
                 d.payTable = {Row({0, 0, -1}, 5, 1, 2, 3), Row({-1, 0, 0}, 5, 1, 7, 5),
                               Row({1, 1, 1}, 5, 1, 11)};
             });
         },
         0, true, 12},
        {"a row pays coins and free spins",
         [] { return SmallWith([](MachineDefinition& d) {
                  d.payTable = {Row({0, 0, 0}, 15, 4, 2, 2)};
              }); },
         0, true},
        {"a row's only prize is one free spin",
         [] { return SmallWith([](MachineDefinition& d) {
                  d.payTable.push_back(Row({-1, 0, -1}, 0, 1));
              }); },
         0, true, 12},
        {"a scatter multiplier on line wins",
         [] {
             return SmallWith([](MachineDefinition& d) {
                 d.scatterPayTable = {Scatter(1, 0, 0, 3, 2), Scatter(2, 4, 1, 5, 1)};
             });
         },
         0, true, 12},
        {"pays at the loader's maximum, payMult 100 on every line",
         [] {
             return SmallWith([](MachineDefinition& d) {
                 for (PayLine& r : d.payTable) {
                     r.pay = 1000000;
                     r.payMult = r.freeSpinsMult = 100;
                     r.freeSpins = 1000;
                 }
                 for (ScatterPay& s : d.scatterPayTable) {
                     s.pay = 1000000;
                     s.payMult = 100;
                 }
             });
         },
         // Three or more winning rows multiply past an int.
         500, true, 6, 100},
        // A reel that shows the wild pays as a column of wilds, and its scatters are covered.
        {"the expanding wild, every window",
         [] { return SmallWith([](MachineDefinition& d) { d.wildFeature.expanding = true; }); }, 500, true,
         24},
        {"the expanding wild at line bet 2 with a wild-only row",
         [] {
             return SmallWith([](MachineDefinition& d) {
                 d.wildFeature.expanding = true;
                 d.payTable.push_back(Row({2, 2, 2}, 50, 1, 2));
             });
         },
         500, true, 12, 2},
        {"fixture.json, every window", file(Fixture("fixture.json")), 0, true, 6},
        {"designer_small.json, every window",
         file(std::string(NORQ_FIXTURE_DIR) + "/designer/designer_small.json"), 0, true, 6},
        // Past 63 winning lines the product of 2s stops at the largest amount.
        {"overflow_ways_mult2", file(Fixture("overflow_ways_mult2.json")), 2000, false, 3, 1, true},
        // The game plays it at line bet 100; 100^5 already passes 32 bits.
        {"overflow_big_pay", file(Fixture("overflow_big_pay.json")), 2000, false, 3, 100, true},
    };
    // Every other machine fixture meant to load (the bad_ ones are the loader's faults), at its own
    // settings; one that no longer loads fails its row.
    const std::vector<std::string> named = {"fixture.json", "overflow_ways_mult2.json",
                                            "overflow_big_pay.json"};
    std::vector<std::string> others;
    for (const auto& e : fs::directory_iterator(std::string(NORQ_FIXTURE_DIR) + "/machines")) {
        const std::string n = e.path().filename().string();
        if (e.path().extension() != ".json" || n.rfind("bad_", 0) == 0) continue;
        if (std::find(named.begin(), named.end(), n) == named.end()) others.push_back(n);
    }
    std::sort(others.begin(), others.end());
    for (const std::string& n : others) cases.push_back({n, file(Fixture(n)), 2000, false, 8});
    return cases;
}

// The outcome of one window as the counting engine reports it, set against the resolver's.
void ExpectSameWindow(const SpinOutcome& o, const PayoutSpin& p, std::int64_t lineBet, const SlotMath& m,
                      const std::string& where) {
    ASSERT_EQ(o.linePay, p.linePay) << where;
    ASSERT_EQ(o.lineFreeSpins, p.lineFreeSpins) << where;
    ASSERT_EQ(o.payMultiplier, p.PayMult()) << where;
    ASSERT_EQ(o.freeSpinsMultiplier, p.FreeSpinsMult()) << where;
    ASSERT_EQ(o.WinningLines(), p.winningLines) << where;
    ASSERT_EQ(o.HasScatterWin() ? o.scatterWin->scatterRow : -1, p.scatterRow) << where;
    std::vector<int> rows(m.LinesCount(), -1);
    for (const LineWin& w : o.lineWins) rows[w.line] = w.payRow;
    ASSERT_EQ(rows, p.lineRows) << where;
    const std::int64_t coinBet = m.useLineBetMultiplier ? lineBet : 1;
    const std::int64_t spinBet = m.useLineBetFreeSpinMultiplier ? lineBet : 1;
    ASSERT_EQ(o.coins, CoinMath::Mul(p.Coins(), coinBet)) << where;
    ASSERT_EQ(o.lineCoins, CoinMath::Mul(p.LineCoins(), coinBet)) << where;
    ASSERT_EQ(o.scatterCoins, CoinMath::Mul(p.ScatterCoins(), coinBet)) << where;
    ASSERT_EQ(o.freeSpins, CoinMath::Mul(p.FreeSpins(), spinBet)) << where;
}

// Sums kept straight from the resolver's outcomes, as the reference for the engines' totals.
struct Reference {
    std::uint64_t windows = 0, hits = 0, wins = 0;
    __int128 coins = 0, coins2 = 0, freeSpins = 0, lineCoins = 0, scatterCoins = 0, linePay = 0,
             scatterPay = 0;
    std::int64_t maxCoins = 0;
    std::map<std::int64_t, std::uint64_t> coinDistribution;

    void Add(const SpinOutcome& o) {
        ++windows;
        hits += o.coins > 0 || o.freeSpins > 0;
        const std::int64_t analysisLine = CoinMath::Mul(o.linePay, o.payMultiplier);
        const std::int64_t scatter = o.HasScatterWin() ? o.scatterWin->pay : 0;
        wins += analysisLine > 0 || scatter > 0 || o.lineFreeSpins >= 1;
        coins += o.coins;
        coins2 += static_cast<__int128>(o.coins) * o.coins;
        freeSpins += o.freeSpins;
        lineCoins += o.lineCoins;
        scatterCoins += o.scatterCoins;
        linePay += analysisLine;
        scatterPay += scatter;
        maxCoins = std::max(maxCoins, o.coins);
        ++coinDistribution[o.coins];
    }
};

void ExpectTotals(const Reference& r, const PayoutTotals& t, const std::string& who) {
    EXPECT_EQ(t.combinations, r.windows) << who;
    EXPECT_EQ(t.hits, r.hits) << who;
    EXPECT_EQ(t.wins, r.wins) << who;
    EXPECT_TRUE(t.sumCoins == r.coins) << who;
    EXPECT_TRUE(t.sumFreeSpins == r.freeSpins) << who;
    EXPECT_TRUE(t.sumLinePay == r.linePay) << who;
    EXPECT_TRUE(t.sumScatterPay == r.scatterPay) << who;
}

class SpinParity : public ::testing::TestWithParam<Case> {};

TEST_P(SpinParity, ResolverEnginesAndGameGiveTheSameOutcome) {
    const Case& c = GetParam();
    MachineDefinition def;
    {
        // The loader's warnings go to the log of a running engine, where the kit keeps them quiet.
        Engine loading;
        def = c.machine();
    }
    ASSERT_FALSE(def.reels.empty());
    const SlotMath math = SlotMath::FromDefinition(def);
    const SpinResolver resolver(math);
    const PayoutCalculator calc(PayoutMachineBuilder::FromDefinition(def));
    ASSERT_EQ(calc.Error(), "");
    ASSERT_EQ(calc.Machine().LinesCount(), math.LinesCount());
    SpinOutcome o;
    PayoutSpin p;
    bool sawMax = false;

    // Window by window: the resolver against the counting engine.
    std::mt19937_64 gen(17);
    std::vector<int> stops(def.reels.size());
    for (int w = 0; w < c.windows; ++w) {
        for (std::size_t i = 0; i < stops.size(); ++i)
            stops[i] = static_cast<int>(gen() % def.reels[i].symbOrder.size());
        resolver.ResolveAllLines(stops, c.lineBet, 1, o);
        calc.Evaluate(stops, p, true);
        ExpectSameWindow(o, p, c.lineBet, math, "random window " + std::to_string(w));
        if (HasFatalFailure()) return;
        sawMax = sawMax || (o.coins == kMax && p.Coins() == kMax);
    }

    if (c.everyWindow) {
        // Every window, and the totals of each engine against the resolver's own sums.
        Reference ref;
        const std::uint64_t n = calc.Machine().Combinations();
        for (std::uint64_t k = 0; k < n; ++k) {
            const std::vector<int> s = calc.DecodeCombination(k);
            resolver.ResolveAllLines(s, 1, 1, o);
            calc.Evaluate(s, p, true);
            ExpectSameWindow(o, p, 1, math, "window " + std::to_string(k));
            if (HasFatalFailure()) return;
            ref.Add(o);
        }
        const PayoutTotals exact = calc.Exhaustive(2);
        ExpectTotals(ref, exact, "counting engine");
        // The split of the return into line and scatter pays, its spread and its largest win.
        EXPECT_TRUE(exact.sumLineCoins == ref.lineCoins);
        EXPECT_TRUE(exact.sumScatterCoins == ref.scatterCoins);
        EXPECT_TRUE(exact.sumLineCoins + exact.sumScatterCoins == exact.sumCoins);
        EXPECT_TRUE(exact.sumCoins2 == ref.coins2);
        EXPECT_EQ(exact.maxCoins, ref.maxCoins);
        EXPECT_EQ(exact.coinDistribution, ref.coinDistribution);

        // The machine's own designer operations over the list of every window.
        DesignerSession session(def);
        TestKit::LogCapture quiet;
        ASSERT_TRUE(session.Ok()) << session.Error();
        ASSERT_TRUE(session.Slot().CreatTripleCombos());
        const PayoutTotals listed = session.Slot().CalcWin();
        ExpectTotals(ref, listed, "window list");
        EXPECT_TRUE(listed.sumCoins2 == ref.coins2);
        EXPECT_TRUE(listed.sumLineCoins == ref.lineCoins);

        // Sampled rounds: the same draws through the counting engine and through the window list.
        Random::InitState(23);
        const SampleReport viaList = session.Slot().TestWin(4000);
        const SampleReport viaEngine = SamplePayout(calc, 4000, 23);
        EXPECT_EQ(viaList.paidRounds, viaEngine.paidRounds);
        EXPECT_EQ(viaList.wins, viaEngine.wins);
        EXPECT_TRUE(viaList.sumLinePay == viaEngine.sumLinePay);
        EXPECT_TRUE(viaList.sumScatterPay == viaEngine.sumScatterPay);
        EXPECT_EQ(viaList.playPaidRounds, viaEngine.playPaidRounds);
        EXPECT_EQ(viaList.hits, viaEngine.hits);
        EXPECT_TRUE(viaList.sumCoins == viaEngine.sumCoins);
        EXPECT_GT(viaEngine.hits, 0u);
    }
    if (c.saturates) {
        EXPECT_TRUE(sawMax) << "no window reached the largest amount";
    }

    if (c.sceneSpins == 0) return;
    // Played in a scene built as the game builds it: the reels turn and settle, the cells find their
    // symbols, and the game's evaluation is read and paid by the spin sequence's rule.
    Engine engine;
    TestKit::LogCapture quiet;
    engine.SetFrameClock(std::make_unique<FixedFrameClock>(1.0 / 30));
    MachineDefinition quick = def;
    quick.mainRotateTime = 0.2f;
    quick.mainRotateTimeRandomize = 0;
    quick.inRotTime = quick.outRotTime = 0.05f;
    MachineScene s = TestKit::BuildStarted(engine, quick);
    WinController* wc = s.winController;
    std::vector<int> selected;
    std::map<const LineBehavior*, int> lineIndex;
    for (std::size_t l = 0; l < s.linesController->Lines.size(); ++l) {
        const LineBehavior* line = s.linesController->Lines[l].get();
        lineIndex[line] = static_cast<int>(l);
        if (line && line->IsSelected) selected.push_back(static_cast<int>(l));
    }
    ASSERT_EQ(static_cast<int>(lineIndex.size()), math.LinesCount());
    int sceneWins = 0;
    for (int spin = 0; spin < c.sceneSpins; ++spin) {
        for (std::size_t i = 0; i < stops.size(); ++i)
            stops[i] = static_cast<int>(gen() % def.reels[i].symbOrder.size());
        ASSERT_TRUE(TestKit::SpinTo(engine, s, stops));
        resolver.Resolve(stops, selected, c.lineBet, 1, o);
        const std::string where = "scene spin " + std::to_string(spin);
        ASSERT_EQ(TestKit::WindowIds(s), o.window) << where;
        wc->ResetWin();
        wc->SearchWinSymbols();
        using namespace CoinMath;
        const std::int64_t coinBet = def.useLineBetMultiplier ? c.lineBet : 1;
        const std::int64_t spinBet = def.useLineBetFreeSpinMultiplier ? c.lineBet : 1;
        EXPECT_EQ(Mul(Mul(wc->GetWinCoins(), wc->GetPayMultiplier()), coinBet), o.coins) << where;
        EXPECT_EQ(Mul(Mul(wc->GetWinSpins(), wc->GetFreeSpinsMultiplier()), spinBet), o.freeSpins) << where;
        EXPECT_EQ(wc->GetPayMultiplier(), o.payMultiplier) << where;
        EXPECT_EQ(wc->GetFreeSpinsMultiplier(), o.freeSpinsMultiplier) << where;
        EXPECT_EQ(wc->GetScatterWinCoins(), o.HasScatterWin() ? o.scatterWin->pay : 0) << where;
        std::vector<int> gameLines, resolverLines;
        for (const LineBehavior* l : wc->GetWinLines()) gameLines.push_back(lineIndex[l]);
        for (const LineWin& w : o.lineWins) resolverLines.push_back(w.line);
        EXPECT_EQ(gameLines, resolverLines) << where;
        sceneWins += o.AnyWin();
    }
    RecordProperty("sceneWins", sceneWins);
}

INSTANTIATE_TEST_SUITE_P(Table, SpinParity, ::testing::ValuesIn(Cases()), [](const auto& info) {
    std::string n;
    for (char ch : info.param.name) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return n;
});

}  // namespace
}  // namespace Norq
