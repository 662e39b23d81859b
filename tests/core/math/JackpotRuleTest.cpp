/*
 * Tests jackpots from the single rule up to the machine file. A rule looks at a window and names
 * the winning symbol, the resolver applies the rules of a machine to a spin, and JackpotOdds turns
 * the same rules into probabilities and expected amounts. The odds are checked against a full
 * count that uses the rule itself, so both must agree on what a hit is. The last test reads
 * jackpots from JSON and checks errors, defaults and clamping.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/math/JackpotOdds.h"
#include "core/math/JackpotRule.h"
#include "core/math/MachineFile.h"
#include "core/math/SpinResolver.h"

using namespace Norq;

namespace {

using Window = std::vector<std::vector<int>>;

// A symbol of -1 means any symbol. Fields not set here keep their defaults, so tests about amounts
// set those themselves.
JackpotRule Rule(int symbol, int count) {
    JackpotRule r;
    r.name = "jp";
    r.symbolId = symbol;
    r.symbolsCount = count;
    return r;
}

// Five reels of three rows from fifteen ids, listed reel by reel, top row first.
Window FiveByThree(const std::vector<int>& ids) {
    // Dividing the index by 3 gives the reel: ids 0 to 2 go to reel 0 and id 13 goes to reel 4.
    // The list must hold at least 15 ids.
    Window w(5);
    for (int i = 0; i < 15; ++i) w[i / 3].push_back(ids[i]);
    return w;
}

}  // namespace

TEST(JackpotRuleTest, TheCountMustMatchExactlyAndAnySymbolTakesTheFirstToAppear) {
    struct Case {
        const char* what;
        JackpotRule rule;
        Window window;
        int winner;
    };
    // Find gives the winning symbol id, or -1 for no win. In the exact count case 0 appears three
    // times while 1 and 3 appear twice each; 0 is passed over for having too many, and 1 wins
    // because it comes before 3. Negative cells are skipped, so the two -2 entries and the double
    // 4 leave no symbol with a count of one.
    const Case cases[] = {
        {"seven 0 of 15 win", Rule(0, 7), FiveByThree({0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 2, 0, 2, 3}), 0},
        {"eight 0 do not", Rule(0, 7), FiveByThree({0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 2, 0, 2, 0}), -1},
        {"any: three A and three B, B first", Rule(-1, 3), Window{{1, 0}, {1, 0}, {1, 0}, {2, 3}}, 1},
        {"any: A first", Rule(-1, 3), Window{{0, 1}, {0, 1}, {0, 1}, {2, 3}}, 0},
        {"any: only the exact count", Rule(-1, 2), Window{{0, 0}, {0, 1}, {1, 2}, {3, 3}}, 1},
        {"any: nothing reaches the count", Rule(-1, 4), Window{{0, 1}, {2, 3}}, -1},
        {"no cell of a reel counts for nothing", Rule(-1, 1), Window{{-2, -2}, {4, 4}}, -1},
        {"a symbol beyond the window's ids", Rule(9, 1), Window{{0}}, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.rule.Find(c.window), c.winner) << c.what;
}

TEST(JackpotRuleTest, GrowthIsAFixedStepOrAPercentOfTheStartInWholeCoins) {
    struct Case {
        JackPotIncType type;
        std::int64_t start, value, growth;
    };
    // 1 percent of 999 is 9.99 and gives 9. The start of 2^53 + 1 cannot be held by a double, so
    // that row passes only with whole-number arithmetic. The INT64_MAX row would overflow in a
    // plain multiplication and has to stop at the largest value. A negative step counts as 0, so a
    // jackpot never shrinks.
    const Case cases[] = {
        {JackPotIncType::Percent, 1000, 5, 50},
        {JackPotIncType::Percent, 999, 1, 9},  // truncated
        {JackPotIncType::Percent, (std::int64_t{1} << 53) + 1, 100, (std::int64_t{1} << 53) + 1},
        {JackPotIncType::Percent, INT64_MAX, INT64_MAX, INT64_MAX},  // saturates
        {JackPotIncType::Const, 1000, 7, 7},
        {JackPotIncType::Const, 1000, 0, 0},
        {JackPotIncType::Const, 1000, -4, 0},
    };
    for (const Case& c : cases) {
        JackpotRule r;
        r.incType = c.type;
        r.startAmount = c.start;
        r.incValue = c.value;
        EXPECT_EQ(r.GrowthPerSpin(), c.growth) << c.start << " " << c.value;
    }
}

TEST(JackpotRuleTest, TheResolverListsEveryWonJackpotWithItsCells) {
    SlotMath m;
    // With one row per reel and strips 0 1 2, a stop number is also the symbol shown, so the stops
    // below can be read as windows.
    m.strips = {{0, 1, 2}, {0, 1, 2}, {0, 1, 2}};
    m.rows = {1, 1, 1};
    m.lines = {{0, 0, 0}};
    m.jackpots = {Rule(0, 3), Rule(1, 3), Rule(-1, 2)};
    m.jackpots[1].name = "ones";
    SpinResolver resolver(m);
    const SpinOutcome o = resolver.ResolveAllLines(std::vector<int>{0, 0, 1}, 1);
    ASSERT_EQ(o.jackpotHits.size(), 1u);  // 0 0 1: two of 0 win the any-symbol jackpot alone
    // The hit carries the index into m.jackpots, and symbolId tells which symbol won, which the
    // any-symbol rule alone does not say.
    EXPECT_EQ(o.jackpotHits[0].jackpot, 2);
    EXPECT_EQ(o.jackpotHits[0].symbolId, 0);
    EXPECT_EQ(o.jackpotHits[0].reels, (std::vector<int>{0, 1}));
    EXPECT_EQ(o.jackpotCoins, 0) << "the amounts are the game's";
    // 1 1 1 wins only the jackpot named "ones": three equal symbols are too many for the
    // any-symbol rule, which wants exactly two.
    EXPECT_EQ(resolver.ResolveAllLines(std::vector<int>{1, 1, 1}, 1).jackpotHits.size(), 1u);
}

// The exact odds against a count over every stop combination of small machines.
TEST(JackpotRuleTest, TheExactHitProbabilityAgreesWithEveryCombinationCounted) {
    SlotMath m;
    m.strips = {{0, 1, 0, 2, 3, 1}, {1, 0, 2, 2, 0}, {0, 3, 1, 1, 2, 0, 0}, {2, 0, 1, 3}};
    m.rows = {2, 3, 2, 2};
    // The window has 2 + 3 + 2 + 2 = 9 cells. In the any-symbol rules two symbols can reach the
    // count in one window, which is still one hit, so their chances cannot simply be added. Nine
    // of symbol 3 can never appear, which covers a probability of 0.
    const JackpotRule rules[] = {Rule(0, 3), Rule(2, 2), Rule(-1, 3), Rule(-1, 2), Rule(-1, 4), Rule(3, 9)};
    SpinResolver resolver(m);
    for (const JackpotRule& rule : rules) {
        std::uint64_t hits = 0, total = 0;
        // Handed to Find again and again, so a result must not depend on the counts left by the
        // call before.
        std::vector<int> counts;
        // Walks all 6 x 5 x 7 x 4 = 840 stop combinations; total goes up in the step of the
        // innermost loop. Find gives -1 for a miss, and symbol id 0 is a valid win, hence the test
        // for >= 0.
        for (int a = 0; a < 6; ++a)
            for (int b = 0; b < 5; ++b)
                for (int c = 0; c < 7; ++c)
                    for (int d = 0; d < 4; ++d, ++total)
                        hits += rule.Find(resolver.Window(std::vector<int>{a, b, c, d}), counts) >= 0;
        // Starts as false, so the check below proves that the call set it.
        bool known = false;
        EXPECT_NEAR(JackpotOdds::HitProbability(m, rule, known), double(hits) / double(total), 1e-12)
            << rule.symbolId << " x " << rule.symbolsCount;
        EXPECT_TRUE(known);
    }
}

TEST(JackpotRuleTest, TheExpectedAmountAtAHitFollowsFromTheWaitBetweenHits) {
    SlotMath m;
    m.strips = {{0, 1, 1, 1}};  // one in four spins shows the 0
    m.rows = {1};
    m.lines = {{0}};
    JackpotRule constant = Rule(0, 1);
    constant.startAmount = 100;
    constant.incValue = 3;
    JackpotRule percent = constant;
    percent.incType = JackPotIncType::Percent;
    percent.incValue = 10;
    m.jackpots = {constant, percent};
    // A chance of 0.25 means 4 spins between hits on average, so the constant jackpot stands at
    // 100 + 3 x 4 = 112 when won. That is 0.25 x 112 = 28 coins a spin, and with the factor 2 over
    // a bet of 50 the return is 112 percent.
    const auto f = JackpotOdds::Figures(m, 50, 2.0);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_DOUBLE_EQ(f[0].hitProbability, 0.25);
    EXPECT_DOUBLE_EQ(f[0].meanSpinsBetweenHits, 4);
    EXPECT_DOUBLE_EQ(f[0].expectedAmountAtHit, 100 + 3 * 4);
    EXPECT_DOUBLE_EQ(f[0].expectedCoinsPerSpin, 0.25 * 100 + 3);
    EXPECT_DOUBLE_EQ(f[0].returnPercent, 100.0 * 28 * 2 / 50);
    // 10 percent is taken of the start amount of 100, not of the grown amount, so the growth stays
    // at 10 a spin and the sum is linear: 140 at a hit.
    EXPECT_EQ(f[1].growthPerSpin, 10);
    EXPECT_DOUBLE_EQ(f[1].expectedAmountAtHit, 100 + 10 * 4);
}

TEST(JackpotRuleTest, MachineFilesCarryJackpotsCheckedWithTheirFieldAndIndex) {
    // Left open after the jackPots key: the tests add the list and the closing brace. The machine
    // has two symbols, so the valid ids are 0 and 1.
    const std::string head =
        R"({"machineID": "m", "slotIcons": [{"name": "A", "sprite": "a.png"}, {"name": "B", "sprite": "b.png"}],
            "reels": [{"symbOrder": [0, 1]}, {"symbOrder": [1, 0]}], "payTable": {"list": [{"line": [0, 0], "pay": 1}]},
            "lines": ["1;1;"], "jackPots": )";
    const MachineFileResult good = MachineFile::Parse(
        head + R"([{"jpName": "mini", "jp_symbol_id": 1, "symbolsCount": 4, "startAmount": 9007199254740993,
                   "incType": "Percent", "incValue": 2}, {"jpName": "any"}]})",
        "m.json");
    ASSERT_TRUE(good.ok());
    ASSERT_EQ(good.machine->jackPots.size(), 2u);
    const JackpotRule& mini = good.machine->jackPots[0];
    EXPECT_EQ(mini.symbolId, 1);
    EXPECT_EQ(mini.symbolsCount, 4);
    // This is 2^53 + 1; reading it through a double would lose the last 1.
    EXPECT_EQ(mini.startAmount, 9007199254740993);
    EXPECT_EQ(mini.incType, JackPotIncType::Percent);
    EXPECT_EQ(mini.incValue, 2);
    // The second entry gives only a name, so the missing symbol id falls back to any symbol.
    EXPECT_EQ(good.machine->jackPots[1].symbolId, -1);
    EXPECT_EQ(SlotMath::FromDefinition(*good.machine).jackpots.size(), 2u);

    struct Case {
        const char* list;
        const char* error;
    };
    // Every text is valid JSON with one fault, so exactly one error is expected.
    // 9223372036854775808 is 2^63, one more than a signed 64-bit number can hold.
    const Case faults[] = {
        {R"([{"jp_symbol_id": 0}])", "m.json: jackPots[0].jpName: missing"},
        {R"([{"jpName": "a"}, {"jpName": "a"}])",
         "m.json: jackPots[1].jpName: 'a' names an earlier jackpot too"},
        {R"([{"jpName": "a", "jp_symbol_id": 2}])", "m.json: jackPots[0].jp_symbol_id: "},
        {R"([{"jpName": "a", "incType": "Double"}])",
         "m.json: jackPots[0].incType: 'Double' must be Const or Percent"},
        {R"([{"jpName": "a", "startAmount": 1.5}])",
         "m.json: jackPots[0].startAmount: must be a whole number"},
        {R"([{"jpName": "a", "incValue": 9223372036854775808}])",
         "m.json: jackPots[0].incValue: is too large"},
        {R"([{"jpName": "a", "colour": 1}])", "m.json: jackPots[0].colour: unknown key"},
        {R"({"jpName": "a"})", "m.json: jackPots: must be an array"},
        {R"([{"jpName": "a b"}])", "m.json: jackPots[0].jpName: 'a b' must be 1 to 64"},
    };
    for (const Case& c : faults) {
        const MachineFileResult r = MachineFile::Parse(head + c.list + "}", "m.json");
        EXPECT_FALSE(r.ok()) << c.list;
        ASSERT_EQ(r.errors.size(), 1u) << c.list;
        // Searching backwards from position 0 matches only at the start, so an expected text may
        // stop early, as the one for jp_symbol_id does.
        EXPECT_EQ(r.errors[0].rfind(c.error, 0), 0u) << r.errors[0];
    }
    // Numbers that are too low do not refuse the file: each is raised to its lowest allowed value
    // with a warning of its own, three in all.
    const MachineFileResult clamped = MachineFile::Parse(
        head + R"([{"jpName": "a", "symbolsCount": 0, "incValue": -3, "startAmount": -1}]})", "m.json");
    ASSERT_TRUE(clamped.ok());
    EXPECT_EQ(clamped.machine->jackPots[0].symbolsCount, 1);
    EXPECT_EQ(clamped.machine->jackPots[0].incValue, 0);
    EXPECT_EQ(clamped.machine->jackPots[0].startAmount, 0);
    EXPECT_EQ(clamped.warnings.size(), 3u);
}
