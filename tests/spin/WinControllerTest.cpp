/*
 * Checks how wins are found and added up on a machine whose window is written by hand instead of
 * spun. A test builds a machine with its own paytable through Make, puts symbols into the cells
 * and searches them through Evaluate, then reads lines, scatters, coins, free spins and
 * multipliers from the win controller. Make has to come first, since it sets the scene and the
 * controller pointer the other steps use. The last test compares this search with the calculation
 * over plain ids on random windows.
 */
#include <gtest/gtest.h>

#include "core/LineBehavior.h"
#include "core/LinesController.h"
#include "core/MachineTestKit.h"
#include "platform/Random.h"
#include "spin/SlotControls.h"
#include "spin/WinController.h"

using namespace Norq;
using namespace Norq::TestKit;

namespace {

// X in a paytable row accepts whatever stands there: the row A A X X X wins on A A A B S. Such
// places are not part of the win, whose SymbolsIDs then are just A A.
constexpr int A = 0, B = 1, W = 2, S = 3, X = -1;

// The fixture machine (symbols A, B, wild W, scatter S; five reels of three rows) with a paytable made
// for each test and the lines top, middle and bottom row.
class WinControllerTest : public ::testing::Test {
protected:
    // Loads the definition afresh, so nothing from an earlier Make in the same test carries over.
    // Each call builds a new scene and replaces wc, so don't keep lines or controllers from before
    // it. A line lists one row index per reel, 0 being the top.
    void Make(std::vector<PayLine> rows, std::vector<ScatterPay> scatters = {}, bool useScatter = true) {
        def = LoadDefinition(FixturePath("fixture.json"));
        def.payTable = std::move(rows);
        def.scatterPayTable = std::move(scatters);
        def.useScatter = useScatter;
        def.lines = {{0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}, {2, 2, 2, 2, 2}};
        s = BuildStarted(engine, def);
        wc = s.winController;
    }
    // Takes the window reel by reel, each from top to bottom. The reset comes before the search so
    // that wins of the previous window are not counted with the new ones.
    void Evaluate(const std::vector<std::vector<int>>& window) {
        SetWindow(s, window);
        wc->ResetWin();
        wc->SearchWinSymbols();
    }
    static PayLine Row(std::vector<int> line, int pay, int freeSpins = 0, int payMult = 1, int fsMult = 1) {
        PayLine p(std::move(line), pay, freeSpins);
        p.payMult = payMult;
        p.freeSpinsMult = fsMult;
        return p;
    }
    static ScatterPay Scatter(int count, int pay, int freeSpins = 0, int payMult = 1) {
        ScatterPay sp;
        sp.scattersCount = count;
        sp.pay = pay;
        sp.freeSpins = freeSpins;
        sp.payMult = payMult;
        return sp;
    }
    // Columns of the window from rows written top to bottom, the way a player reads it.
    static std::vector<std::vector<int>> Columns(const std::vector<std::vector<int>>& rows) {
        // The first row sets the number of reels, so there must be at least one row and none may
        // be longer than the first. Rows {A, B} and {S, W} become the columns {A, S} and {B, W}.
        std::vector<std::vector<int>> cols(rows[0].size());
        for (const auto& r : rows)
            for (std::size_t i = 0; i < r.size(); ++i) cols[i].push_back(r[i]);
        return cols;
    }

    // Declared before the scene, so it is destroyed after it.
    Engine engine;
    MachineDefinition def;
    MachineScene s;
    WinController* wc = nullptr;
};

TEST_F(WinControllerTest, WildVariantsWinAndTheBestRowIsChosenPerLine) {
    Make({Row({A, A, A, X, X}, 10), Row({A, A, X, X, X}, 5, 3), Row({B, B, B, B, B}, 50)});
    Evaluate(Columns({{A, A, A, B, S},  // top: A A A -> pay 10, then A A gives 3 free spins: free spins win
                      {B, W, B, W, B},  // middle: B W B W B through wild variants
                      {A, B, A, B, A}}));
    const auto lines = wc->GetWinLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->number, 1);
    EXPECT_EQ(lines[0]->win->pay, 5);
    EXPECT_EQ(lines[0]->win->freeSpins, 3);
    EXPECT_EQ(lines[0]->win->SymbolsIDs(), (std::vector<int>{A, A}));
    EXPECT_EQ(lines[1]->win->pay, 50);
    EXPECT_EQ(lines[1]->win->SymbolsIDs(), (std::vector<int>{B, W, B, W, B}));
    EXPECT_EQ(wc->GetLineWinCoins(), 55);
    EXPECT_EQ(wc->GetWinSpins(), 3);
    EXPECT_EQ(wc->GetWinCoins(), 55);
}

TEST_F(WinControllerTest, MultipliersApplyToTheWholeSpin) {
    Make({Row({A, A, A, X, X}, 4, 0, 2, 2), Row({B, B, B, X, X}, 6, 0, 3)}, {Scatter(3, 1, 5, 2)});
    Evaluate(Columns({{A, A, A, S, B}, {B, B, B, S, A}, {S, A, B, A, B}}));
    EXPECT_EQ(wc->GetWinLinesCount(), 2);
    ASSERT_TRUE(wc->HasScatterWin());
    // Multipliers of the winning rows and the scatter row are multiplied together: 2 * 3 * 2 = 12.
    // The coins below stay a plain sum, 4 + 6 + 1 = 11, without the multiplier in them.
    EXPECT_EQ(wc->GetPayMultiplier(), 12);
    EXPECT_EQ(wc->GetFreeSpinsMultiplier(), 2);
    EXPECT_EQ(wc->GetWinCoins(), 4 + 6 + 1);
    EXPECT_EQ(wc->GetWinSpins(), 5);
    bool line = false, scatter = false;
    std::vector<JackPot*> jp;
    EXPECT_TRUE(wc->HasAnyWinn(line, scatter, jp));
    EXPECT_TRUE(line && scatter && jp.empty());
}

TEST_F(WinControllerTest, ScatterCountsMustMatchARowExactly) {
    Make({Row({A, A, A, A, A}, 100)}, {Scatter(3, 2, 10), Scatter(4, 20, 15)});
    // Three scatters anywhere (two on one reel): the row for three pays.
    Evaluate(Columns({{S, B, A, B, A}, {S, A, B, A, B}, {B, B, S, B, A}}));
    ASSERT_TRUE(wc->HasScatterWin());
    EXPECT_EQ(wc->GetScatterWinCoins(), 2);
    EXPECT_EQ(wc->scatterWinSymbols.size(), 3u);
    EXPECT_EQ(wc->scatterWin()->freeSpins, 10);

    Make({Row({A, A, A, A, A}, 100)}, {Scatter(3, 2, 10)});
    Evaluate(Columns({{S, B, A, S, A}, {S, A, B, A, B}, {B, B, S, B, A}}));
    EXPECT_FALSE(wc->HasScatterWin()) << "four scatters and only a row for three";
    EXPECT_TRUE(wc->scatterWinSymbols.empty());

    Make({Row({A, A, A, A, A}, 100)}, {Scatter(3, 2, 10)}, false);
    Evaluate(Columns({{S, B, A, B, A}, {S, A, B, A, B}, {B, B, S, B, A}}));
    EXPECT_FALSE(wc->HasScatterWin()) << "scatters off";
    EXPECT_TRUE(wc->scatterWinSymbols.empty());
}

TEST_F(WinControllerTest, NothingWonMeansNeutralTotalsAndOnlySelectedLinesCount) {
    Make({Row({A, A, A, X, X}, 10, 0, 3)}, {Scatter(3, 2, 10)});
    // The bottom row holds three A's, but on the last three reels; the row A A A X X must match
    // from the first reel, so nothing is won.
    Evaluate(Columns({{B, A, A, B, A}, {A, B, A, B, B}, {B, B, A, A, A}}));
    EXPECT_EQ(wc->GetPayMultiplier(), 1);
    EXPECT_EQ(wc->GetFreeSpinsMultiplier(), 1);
    EXPECT_EQ(wc->GetWinCoins(), 0);
    EXPECT_EQ(wc->GetWinSpins(), 0);
    bool line = true, scatter = true;
    std::vector<JackPot*> jp;
    EXPECT_FALSE(wc->HasAnyWinn(line, scatter, jp));

    s.controls->SetSelectedLinesCount(1, false);
    Evaluate(Columns({{B, B, B, B, B}, {A, A, A, A, A}, {A, A, A, A, A}}));
    EXPECT_EQ(wc->GetWinLinesCount(), 0) << "the winning lines 2 and 3 are not bet on";
    s.controls->SetSelectedLinesCount(3, false);
    wc->ResetWin();
    wc->SearchWinSymbols();
    EXPECT_EQ(wc->GetWinLinesCount(), 2);
    wc->ResetWin();
    EXPECT_EQ(wc->GetWinLinesCount(), 0);
}

TEST_F(WinControllerTest, LineEventsRunForWinningLines) {
    PayLine row = Row({A, A, A, X, X}, 1);
    int calls = 0;
    // Added before Make copies the row, so the copy in the paytable carries the listener. The top
    // and middle lines both win with this row, hence two calls.
    row.LineEvent.AddListener([&] { ++calls; });
    Make({row});
    Evaluate(Columns({{A, A, A, B, B}, {A, A, A, B, B}, {B, B, B, B, B}}));
    wc->StartLineEvents();
    EXPECT_EQ(calls, 2);
}

// The id-based twin over triples must give what the evaluation over symbols gives, on any window.
TEST_F(WinControllerTest, TheIdTwinAgreesWithTheSymbolEvaluation) {
    // The rows overlap on purpose of the comparison: on A A A both A rows match, and both
    // evaluations must settle on the same one.
    Make({Row({A, A, A, X, X}, 3, 0, 2), Row({B, B, B, B, X}, 20), Row({W, W, W, W, W}, 500, 0, 3),
          Row({A, A, X, X, X}, 1, 1)},
         {Scatter(3, 2, 5, 2), Scatter(4, 10, 10)});
    Random::InitState(7);
    for (int round = 0; round < 300; ++round) {
        std::vector<Triple> triples;
        std::vector<std::vector<int>> window;
        for (int i = 0; i < 5; ++i) {
            Triple t(Random::Range(0, 4), Random::Range(0, 4), Random::Range(0, 4));
            window.push_back({t.Top(), t.Middle(), t.Bottom()});
            triples.push_back(t);
        }
        Evaluate(window);
        std::int64_t fs, pay, pm, fsS, payS, pmS;
        // Lines and scatters come back separately, while the controller reports them joined: the
        // checks below multiply the two pay multipliers and add the two counts of free spins.
        s.slot->CalcWin(triples, nullptr, fs, pay, pm, fsS, payS, pmS);
        EXPECT_EQ(pay, wc->GetLineWinCoins());
        EXPECT_EQ(payS, wc->GetScatterWinCoins());
        EXPECT_EQ(pm * pmS, wc->GetPayMultiplier());
        EXPECT_EQ(fs + fsS, wc->GetWinSpins());
        // The triples were written into the window cells, where the controller's own twin reads them.
        wc->SearchWinCalc();
        EXPECT_EQ(wc->GetWinLinesCountCalc(), wc->GetWinLinesCount());
    }
}

}  // namespace
