/*
 * Checks how paytable rows grow wild variants, how the best row for a window is picked, and how
 * the lookup index and the pattern counter behave. Rows are five entries of symbol ids, with -1
 * for any. BuildFullPaytable clamps the rows to the reels and puts the variants of a row right
 * behind it; order matters from then on, because FindBestRow compares in table order.
 * PaytableIndex must give the same answer as that search and is synced again after the table
 * changes.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/math/ComboCounter.h"
#include "core/math/PayLine.h"

using namespace Norq;

namespace {

constexpr int A = 0, B = 1, C = 2, W = 3, X = -1;

// The substitutable list is indexed by symbol id, so its four default entries cover A, B, C and W.
WildRules Rules(bool firstPosition, std::vector<bool> substitutable = {true, true, true, true}) {
    WildRules r;
    r.useWild = true;
    r.wild_id = W;
    r.useWildInFirstPosition = firstPosition;
    r.substitutable = std::move(substitutable);
    r.reelCount = 5;
    return r;
}

std::vector<std::vector<int>> Lines(const std::vector<PayLine>& rows) {
    std::vector<std::vector<int>> out;
    for (const auto& r : rows) out.push_back(r.line);
    return out;
}

TEST(PayLineTest, WildVariantsKeepTheFirstSymbolUnlessWildMayStandFirst) {
    PayLine row({A, A, A, X, X}, 10, 0);
    // With the first A kept, only the second and third reels may change; the patterns 01, 10 and
    // 11 over them give the three variants in this order.
    EXPECT_EQ(Lines(row.GetWildLines(Rules(false))),
              (std::vector<std::vector<int>>{{A, A, W, X, X}, {A, W, A, X, X}, {A, W, W, X, X}}));

    PayLine first({A, A, A, X, X}, 10, 0);
    // Three candidate reels have seven patterns, but six variants are expected: 111 would be a row
    // of nothing but wilds and is left out.
    EXPECT_EQ(Lines(first.GetWildLines(Rules(true))), (std::vector<std::vector<int>>{{A, A, W, X, X},
                                                                                     {A, W, A, X, X},
                                                                                     {A, W, W, X, X},
                                                                                     {W, A, A, X, X},
                                                                                     {W, A, W, X, X},
                                                                                     {W, W, A, X, X}}));
    EXPECT_TRUE(first.useWildInFirstPosition) << "copied from the machine";

    PayLine none({A, A, A, X, X}, 10, 0);
    EXPECT_TRUE(none.GetWildLines(Rules(true, {false, true, true, true})).empty());
    WildRules off = Rules(true);
    off.useWild = false;
    EXPECT_TRUE(none.GetWildLines(off).empty());
}

TEST(PayLineTest, WildVariantsSkipAnyAndWildEntriesAndMixedSymbols) {
    // The first concrete symbol is B at reel 2; the wild entry and the gaps are never candidates.
    PayLine row({X, B, W, B, C}, 4, 0);
    EXPECT_EQ(row.GetPositionsForWild(W, Rules(false)), (std::vector<int>{3, 4}));
    EXPECT_EQ(Lines(row.GetWildLines(Rules(false))),
              (std::vector<std::vector<int>>{{X, B, W, B, W}, {X, B, W, W, C}, {X, B, W, W, W}}));
    // Only symbols that take the wild are candidates.
    PayLine picky({A, B, C, X, X}, 1, 0);
    EXPECT_EQ(picky.GetPositionsForWild(W, Rules(false, {true, true, false, true})), (std::vector<int>{1}));
}

TEST(PayLineTest, TheFullPaytableClampsRowsAndKeepsVariantsBehindTheirRow) {
    std::vector<PayLine> table{PayLine({A, A, A, A, X}, 20, 0), PayLine({B, B, X, X, X}, 2, 1)};
    table[0].payMult = 2;
    table[0].freeSpinsMult = 3;
    WildRules rules = Rules(false);
    // With three reels, A A A A is cut to A A A before variants are made, so no variant puts a
    // wild on a reel that does not exist.
    rules.reelCount = 3;
    const auto full = PayLine::BuildFullPaytable(table, rules);
    EXPECT_EQ(table[0].line, (std::vector<int>{A, A, A, X, X})) << "designer rows are clamped to the reels";
    EXPECT_EQ(Lines(full), (std::vector<std::vector<int>>{{A, A, A, X, X},
                                                          {A, A, W, X, X},
                                                          {A, W, A, X, X},
                                                          {A, W, W, X, X},
                                                          {B, B, X, X, X},
                                                          {B, W, X, X, X}}));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(full[i].pay, 20);
        EXPECT_EQ(full[i].payMult, 2);
        EXPECT_EQ(full[i].freeSpinsMult, 3) << "a variant multiplies free spins as its row does";
    }
    EXPECT_EQ(full[5].freeSpins, 1);
}

TEST(PayLineTest, MoreFreeSpinsBeatMorePayInTableOrder) {
    std::vector<PayLine> table{PayLine({A, A, A, X, X}, 10, 0), PayLine({A, A, X, X, X}, 5, 3),
                               PayLine({A, A, A, B, X}, 8, 0)};
    const int window[5] = {A, A, A, B, C};
    // Each later row is compared with the current choice only: row 1 replaces row 0 by its free spins,
    // then row 2 replaces row 1 because it pays more than row 1 does.
    EXPECT_EQ(PayLine::FindBestRow(table, window, 5), 2);
    // With row 2 gone, row 1 stays the choice: its 3 free spins beat row 0, although it pays 5
    // against 10.
    table.pop_back();
    EXPECT_EQ(PayLine::FindBestRow(table, window, 5), 1);
    // Three A on the last reels do not help, because entries are matched reel by reel from the
    // first.
    const int other[5] = {A, B, A, A, A};
    EXPECT_EQ(PayLine::FindBestRow(table, other, 5), -1);
    const int empty[5] = {A, A, -2, X, X};
    EXPECT_EQ(PayLine::FindBestRow(table, empty, 5), 1) << "a cell without a symbol matches only any";
    const int six[6] = {A, A, A, A, A, A};
    EXPECT_EQ(PayLine::FindBestRow(table, six, 6), -1) << "lines through more than five reels never win";
}

TEST(PayLineTest, RowsAreNormalisedToFiveEntries) {
    PayLine p;
    p.line = {1, 2};
    p.RebuildLine();
    EXPECT_EQ(p.line, (std::vector<int>{1, 2, X, X, X}));
    p.line = {1, 2, 3, 4, 5, 6};
    // Clamping to two reels turns the entries from the third on into any and drops the sixth, so
    // the row is back to five.
    p.ClampLine(2);
    EXPECT_EQ(p.line, (std::vector<int>{1, 2, X, X, X}));
    p.line.clear();
    p.RebuildLine();
    EXPECT_EQ(p.line, std::vector<int>(5, X));

    PayLine q({1, 2, X, X, X}, 0, 0);
    EXPECT_TRUE(p.IsEqual(&p));
    EXPECT_TRUE(q.IsEqual(&q));
    EXPECT_FALSE(q.IsEqual(&p));
    EXPECT_FALSE(q.IsEqual(nullptr));
    std::vector<PayLine> list{p, q};
    EXPECT_TRUE(PayLine::ContainEqualLine(&list, &q));
    EXPECT_FALSE(PayLine::ContainEqualLine(nullptr, &q));
}

TEST(PayLineTest, ComboCounterRunsLikeAnOdometerWithoutTheZeroPattern) {
    // The values passed are not limits for the digits: three of them give three digits that each
    // run through 0 and 1, which makes 2^3 - 1 = 7 patterns.
    ComboCounter c({0, 1, 2});
    std::vector<std::vector<int>> seen;
    while (c.Next()) seen.push_back(c.combo);
    EXPECT_EQ(seen, (std::vector<std::vector<int>>{
                        {0, 0, 1}, {0, 1, 0}, {0, 1, 1}, {1, 0, 0}, {1, 0, 1}, {1, 1, 0}, {1, 1, 1}}));
    ComboCounter empty({});
    EXPECT_FALSE(empty.Next());
}

}  // namespace

namespace {

TEST(PayLineTest, TheIndexFindsWhatTheFullSearchFinds) {
    std::vector<PayLine> table{PayLine({A, A, A, X, X}, 10, 0), PayLine({X, B, B, X, X}, 5, 3),
                               PayLine({A, A, X, X, X}, 2, 0), PayLine({W, B, X, X, X}, 7, 0),
                               PayLine({A, X, C, C, X}, 4, 0)};
    PaytableIndex index;
    index.Sync(table);
    // Candidates are looked up by the first two reels alone: rows 0 and 2 start with A A, row 4
    // with A and any. They stay in ascending order, since the best row depends on the order of
    // comparison.
    EXPECT_EQ(index.Candidates(A, A), (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(index.Candidates(W, B), (std::vector<int>{1, 3}));
    EXPECT_EQ(index.Candidates(9, B), (std::vector<int>{1})) << "an id no row names still meets the any rows";
    std::srand(5);
    for (int round = 0; round < 500; ++round) {
        int ids[5];
        // Ids run from -1 to 4, which covers cells without a symbol and an id that no row names.
        for (int& id : ids) id = std::rand() % 6 - 1;
        ASSERT_EQ(index.FindBestRow(table, ids, 5), PayLine::FindBestRow(table, ids, 5));
    }
    // The row count stays five, so a check of the count alone would miss this edit. Row 1 now asks
    // for A on the second reel and drops out for W, B.
    table[1].line[1] = A;  // edited after indexing: indexed again
    index.Sync(table);
    EXPECT_EQ(index.Candidates(W, B), (std::vector<int>{3}));
    table.push_back(PayLine({X, X, X, X, X}, 1, 0));
    index.Sync(table);
    EXPECT_EQ(index.Candidates(9, 9), (std::vector<int>{5}));
}

}  // namespace
