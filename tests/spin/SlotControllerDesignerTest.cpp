/*
 * Checks the payout arithmetic behind the machine designer: probabilities, report tables, the
 * paytable as text, and the payout totals. Most tests load a definition from a fixture, open a
 * DesignerSession on it and work on the SlotController that the session hands out. The heavier
 * ones compute the same totals twice, by walking the slot's tripleCombos list and with
 * PayoutCalculator, and demand that both agree. CreatTripleCombos has to run before CalcWin or
 * TestWin, which otherwise find an empty list. LogCapture collects the log lines in which some
 * calls report their results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "core/PayLineDesigner.h"
#include "core/SlotGroupBehavior.h"
#include "core/math/ComboCounterT.h"
#include "core/math/PayLine.h"
#include "core/math/PayoutCalculator.h"
#include "core/math/PayoutMachineBuilder.h"
#include "game/DesignerSession.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "spin/SlotController.h"
#include "spin/SlotPayoutMachine.h"

namespace Norq {
namespace {

std::string Fixture(const std::string& name) {
    return std::string(NORQ_FIXTURE_DIR) + "/designer/" + name;
}

// A file that cannot be loaded fails the test here, but the caller still gets an empty definition,
// so the test runs on without touching an empty result.
MachineDefinition Load(const std::string& name) {
    std::string error;
    auto def = DesignerSession::LoadDefinition(Fixture(name), error);
    EXPECT_TRUE(def) << error;
    return def ? *def : MachineDefinition{};
}

// Takes over the log sink for as long as it lives and puts the previous one back at the end, so
// captures in nested scopes unwind in order. The sink holds a pointer to this object, so an
// instance must stay where it was made and not be copied.
struct LogCapture {
    std::vector<std::string> lines;
    Log::Sink previous;
    LogCapture() {
        previous = Log::SetSink([this](LogLevel, std::string_view l) { lines.emplace_back(l); });
    }
    ~LogCapture() { Log::SetSink(previous); }
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    bool Has(const std::string& prefix) const {
        for (const auto& l : lines)
            if (l.rfind(prefix, 0) == 0) return true;
        return false;
    }
};

// Narrows a 128-bit sum for the comparisons. Beyond 64 bits only the low part would be compared,
// so the fixtures have to keep their sums small.
std::int64_t I64(__int128 v) {
    return static_cast<std::int64_t>(v);
}

// Five strips of 20 with A on two positions each; [A, A, A, any, any] pays 10.
TEST(SlotControllerDesignerTest, FiveReelExampleHasProbabilityOneInAThousand) {
    DesignerSession s(Load("designer_example.json"));
    ASSERT_TRUE(s.Ok()) << s.Error();
    SlotController& slot = s.Slot();
    // Each reel that needs A hits with 2 / 20 = 0.1 and the two "any" reels with 1, so the row has
    // 0.1 * 0.1 * 0.1 = 0.001. Times its pay of 10 that is 0.01, reported as 1 percent.
    EXPECT_NEAR(PayLineDesigner::GetProbability(slot.payTable[0], &slot), 0.001f, 1e-9);
    EXPECT_NEAR(PayLineDesigner::GetPayOutProb(slot.payTable[0], &slot), 1.0f, 1e-5);
    // Without a slot there are no strips to count on, and the answer is 0.
    EXPECT_EQ(PayLineDesigner::GetProbability(slot.payTable[0], nullptr), 0.0f);

    LogCapture log;
    double sum = 0, sumFree = 0;
    const auto table = slot.CreatePayTable(sum, sumFree);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0], (std::vector<std::string>{"PayLine / reel", "reel #1", "reel #2", "reel #3",
                                                  "reel #4", "reel #5", "Payout", "Payout, %"}));
    EXPECT_EQ(table[1],
              (std::vector<std::string>{"Payline #1", "A", "A", "A", "any", "any", "10", "1.000000"}));
    EXPECT_NEAR(sum, 1.0, 1e-5);
    EXPECT_TRUE(log.Has("sum (without free spins) % = "));
    EXPECT_TRUE(log.Has("sum (with expanding wild) % = "));
}

TEST(SlotControllerDesignerTest, FreeSpinRowsRaiseTheFreeSpinSum) {
    MachineDefinition def = Load("designer_example.json");
    PayLine fs;
    fs.line = {2, 2, -1, -1, -1};  // probability 0.01
    fs.freeSpins = 10;
    def.payTable.push_back(fs);
    DesignerSession s(def);
    double sum = 0, sumFree = 0;
    s.Slot().CreatePayTable(sum, sumFree);
    EXPECT_NEAR(sum, 1.0, 1e-5);
    // The added row leaves the plain sum at 1.0. Its 10 free spins at probability 0.01 are worth
    // 0.1 spins per round, which lifts this sum to 1.1.
    EXPECT_NEAR(sumFree, 1.1, 1e-5);
}

TEST(SlotControllerDesignerTest, ProbabilityReportListsEveryReel) {
    DesignerSession s(Load("designer_small.json"));
    ASSERT_TRUE(s.Ok()) << s.Error();
    const auto t = s.Slot().CreatePropabilityTable();
    // One heading row and one row for each of the three reels.
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0], (std::vector<std::string>{"reel / icon", "Wild", "Scatter", "Bell", "Cherry", "Plum"}));
    EXPECT_EQ(t[1], (std::vector<std::string>{"reel #1", "0.2", "0.2", "0.2", "0.2", "0.2"}));
    // Column 0 holds the reel's name, so this is Bell on reel 2. The text is one third in float
    // precision; a double would print more digits.
    EXPECT_EQ(t[2][3], "0.33333334");
    // With true the list starts with "any" ahead of the five symbols; with false it holds the
    // symbols alone.
    EXPECT_EQ(s.Slot().GetIconNames(true).front(), "any");
    EXPECT_EQ(s.Slot().GetIconNames(false).size(), 5u);
}

TEST(SlotControllerDesignerTest, SetRowWritesOnlyInsideTheTable) {
    std::vector<std::vector<std::string>> t(2, std::vector<std::string>(3));
    // Writing starts at column 1 of a row with three columns: 7 and 8 fit, and 9 falls off the
    // end.
    SlotController::SetRow(t, std::vector<int>{7, 8, 9}, 1, 1);
    // Indexes 5 and -1 lie outside the table of 2 by 3, so these two calls must leave no trace.
    SlotController::SetRow(t, std::vector<int>{1}, 0, 5);
    SlotController::SetRow(t, std::vector<float>{0.5f}, -1, 0);
    EXPECT_EQ(t[1], (std::vector<std::string>{"", "7", "8"}));
    EXPECT_EQ(t[0], (std::vector<std::string>{"", "", ""}));
}

TEST(SlotControllerDesignerTest, PaytableTextRoundTripsAndBadTextChangesNothing) {
    DesignerSession s(Load("designer_small.json"));
    SlotController& slot = s.Slot();
    // Gives one row a stored call, so that the round trip covers a filled LineEvent as well as
    // empty ones.
    slot.payTable[1].LineEvent.persistentCalls = {"Flash"};
    const std::string text = slot.PaytableToJsonString();
    // The row is matched as one piece of text, which fixes the order of the fields, the filling up
    // to five entries with -1, and the writing of fields that hold defaults.
    EXPECT_NE(text.find(R"({"line":[2,2,2,-1,-1],"pay":20,"freeSpins":0,"showEvent":false,"LineEvent":[],)"
                        R"("payMult":1,"freeSpinsMult":1})"),
              std::string::npos)
        << text;
    const auto before = slot.payTable;
    // Emptied first, so that the rows found afterwards can only come from the text.
    slot.payTable.clear();
    slot.payTableJsonString = text;
    EXPECT_TRUE(slot.SetPayTableFromJson());
    ASSERT_EQ(slot.payTable.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_TRUE(slot.payTable[i].IsEqual(&before[i]));
        EXPECT_EQ(slot.payTable[i].pay, before[i].pay);
        EXPECT_EQ(slot.payTable[i].payMult, before[i].payMult);
        EXPECT_EQ(slot.payTable[i].LineEvent.persistentCalls, before[i].LineEvent.persistentCalls);
    }
    // Writing the table out again must give the same text, which also covers the written fields
    // not compared one by one above.
    EXPECT_EQ(slot.PaytableToJsonString(), text);

    // Rows the machine cannot play are refused as the machine file refuses them: a symbol it lacks, an id
    // below "any", more than five entries, a symbol past its three reels.
    for (const char* bad :
         {"", "not json", R"({"list":[]})", R"({"list":[{"pay":"ten"}]})", "[1,2]",
          R"({"list":[{"line":[5,5,5,-1,-1],"pay":1}]})", R"({"list":[{"line":[2,2,-2],"pay":1}]})",
          R"({"list":[{"line":[2,2,2,-1,-1,-1],"pay":1}]})", R"({"list":[{"line":[2,2,2,3,-1],"pay":1}]})"}) {
        LogCapture log;
        slot.payTableJsonString = bad;
        EXPECT_FALSE(slot.SetPayTableFromJson()) << bad;
        // The table still holds the good rows from above, so equal text proves that a refused load
        // replaced nothing, even when the bad text was valid JSON.
        EXPECT_EQ(slot.PaytableToJsonString(), text) << bad;
        EXPECT_TRUE(log.Has("old paytable json: "));
        EXPECT_TRUE(log.Has("payTableJsonString : ")) << bad;
    }
}

TEST(SlotControllerDesignerTest, StripsOfThreeFourAndFiveGiveSixtyCombinations) {
    MachineDefinition def = Load("designer_small.json");
    def.reels[0].symbOrder = {2, 3, 4};
    def.reels[1].symbOrder = {2, 3, 4, 0};
    def.reels[2].symbOrder = {2, 3, 4, 0, 1};
    DesignerSession s(def);
    LogCapture log;
    ASSERT_TRUE(s.Slot().CreatTripleCombos());
    EXPECT_EQ(s.Slot().tripleCombos.size(), 60u);
    EXPECT_TRUE(log.Has("tripleCombos.Count 60"));
    // "hh:mm:ss.cc" after the message.
    const std::string prefix = "triples time- elapsed time: ";
    // Accepts the prefix followed by exactly 11 characters: colons at 2 and 5, a dot at 8, digits
    // elsewhere. The measured time differs from run to run, so only its shape can be checked.
    auto timed = [&](const std::string& l) {
        if (l.rfind(prefix, 0) != 0 || l.size() != prefix.size() + 11) return false;
        const std::string t = l.substr(prefix.size());
        for (int i = 0; i < 11; ++i) {
            const bool sep =
                (i == 2 || i == 5) ? t[i] == ':' : (i == 8 ? t[i] == '.' : std::isdigit(t[i]) != 0);
            if (!sep) return false;
        }
        return true;
    };
    EXPECT_TRUE(std::any_of(log.lines.begin(), log.lines.end(), timed));
    // Last reel fastest: the second combination moves reel 3 on by one position.
    EXPECT_EQ(s.Slot().tripleCombos[1][2].ordering, (std::vector<int>{3, 4, 0}));
    // Reel 3 has the strip 2 3 4 0 1, which read from position 1 gives 3 4 0, while reel 1 still
    // stands at position 0.
    EXPECT_EQ(s.Slot().tripleCombos[1][0].ordering, (std::vector<int>{2, 3, 4}));

    // The counter already stands on its first combination, so n starts at 1 and Next succeeds 599
    // times. The 300 is more than a byte could hold.
    ComboCounterT counter(std::vector<int>{2, 300});
    int n = 1;
    while (counter.Next()) ++n;
    EXPECT_EQ(n, 600);
}

// The combination list and the counting engine (from the file and from the started scene) agree exactly.
TEST(SlotControllerDesignerTest, CombinationListAgreesWithTheCountingEngine) {
    const MachineDefinition def = Load("designer_small.json");
    DesignerSession s(def);
    SlotController& slot = s.Slot();
    ASSERT_TRUE(slot.CreatTripleCombos());
    LogCapture log;
    const PayoutTotals literal = slot.CalcWin();
    EXPECT_TRUE(log.Has("lines count: 5"));
    EXPECT_TRUE(log.Has("calcs: 210 ; wins: "));

    for (const PayoutMachine& m :
         {PayoutMachineBuilder::FromDefinition(def), SlotPayoutMachine::FromSlot(slot)}) {
        PayoutCalculator calc(m);
        ASSERT_EQ(calc.Error(), "");
        const PayoutTotals t = calc.Exhaustive(2);
        EXPECT_EQ(t.combinations, literal.combinations);
        EXPECT_EQ(t.lines, literal.lines);
        EXPECT_EQ(t.wins, literal.wins);
        EXPECT_EQ(I64(t.sumLinePay), I64(literal.sumLinePay));
        EXPECT_EQ(I64(t.sumScatterPay), I64(literal.sumScatterPay));
        EXPECT_EQ(I64(t.sumCoins), I64(literal.sumCoins));
        EXPECT_EQ(I64(t.sumCoins2), I64(literal.sumCoins2));
        EXPECT_EQ(I64(t.sumFreeSpins), I64(literal.sumFreeSpins));
        EXPECT_EQ(t.hits, literal.hits);
        EXPECT_EQ(PayoutFigures::From(t).payoutPercent, PayoutFigures::From(literal).payoutPercent);
        EXPECT_EQ(PayoutFigures::From(t).playRtpPercent, PayoutFigures::From(literal).playRtpPercent);
    }
    // Two sets of zeros would also agree, so these checks make sure that the fixture really
    // produces line wins and scatter pay.
    EXPECT_GT(literal.wins, 0u);
    EXPECT_GT(I64(literal.sumScatterPay), 0);
}

TEST(SlotControllerDesignerTest, SampledPayoutMatchesTheCombinationListDrawForDraw) {
    const MachineDefinition def = Load("designer_small.json");
    DesignerSession s(def);
    SlotController& slot = s.Slot();
    ASSERT_TRUE(slot.CreatTripleCombos());
    // SamplePayout gets the same seed of 99 below. Both sides then draw the same 5000 rounds, and
    // counts and sums can be compared exactly instead of within a statistical margin.
    Random::InitState(99);
    LogCapture log;
    const SampleReport literal = slot.TestWin(5000);
    EXPECT_TRUE(log.Has("totalBet: 0.02"));
    EXPECT_TRUE(log.Has("calcs: 5000 ;payout: "));
    PayoutCalculator calc(PayoutMachineBuilder::FromDefinition(def));
    const SampleReport fast = SamplePayout(calc, 5000, 99);
    EXPECT_EQ(fast.wins, literal.wins);
    EXPECT_EQ(fast.paidRounds, literal.paidRounds);
    EXPECT_EQ(I64(fast.sumLinePay), I64(literal.sumLinePay));
    EXPECT_EQ(I64(fast.sumScatterPay), I64(literal.sumScatterPay));
    EXPECT_NEAR(fast.payoutPercent, literal.payoutPercent, 1e-9);
}

TEST(SlotControllerDesignerTest, CalcWithoutTheListSaysSo) {
    DesignerSession s(Load("designer_small.json"));
    LogCapture log;
    EXPECT_EQ(s.Slot().CalcWin().combinations, 0u);
    EXPECT_TRUE(log.Has("calc: tripleCombos is empty"));
    EXPECT_EQ(s.Slot().TestWin().wins, 0u);
}

TEST(SlotControllerDesignerTest, PayLineNamesShowAnyAndMissingSymbols) {
    PayLine row;
    // Symbol 7 lies past the sprite list and symbol 1 has a null sprite; both are shown as
    // "failed", while -1 is "any". The last argument limits how many entries are named.
    row.line = {0, -1, 7, 1, -1};
    std::vector<SpritePtr> sprites = {MakeSprite("Wild", ""), nullptr};
    EXPECT_EQ(PayLineDesigner::Names(row, sprites, 4),
              (std::vector<std::string>{"Wild", "any", "failed", "failed"}));
    // Cut off after three entries the text ends in a semicolon; with all five, the last entry goes
    // without one.
    EXPECT_EQ(PayLineDesigner::ToString(row, sprites, 3), "Wild;any;failed;");
    EXPECT_EQ(PayLineDesigner::ToString(row, sprites, 5), "Wild;any;failed;failed;any");
}

}  // namespace
}  // namespace Norq
