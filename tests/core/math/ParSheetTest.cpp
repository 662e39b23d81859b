/*
 * Feeds a small three-reel machine through an exhaustive count and checks the PAR sheet built from
 * it, as JSON, Markdown and a plot. The first test holds the sheet to its own sums: shares, return
 * parts and win bands must each add up to the whole. The second test gives the machine so many
 * free spins that no return can be stated.
 */
#include "core/math/ParSheet.h"

#include <gtest/gtest.h>

namespace Norq {
namespace {

// Three reels of three rows, symbol 0 the scatter; line pays for 1 and 2, a scatter pay with free spins.
PayoutMachine SmallMachine() {
    PayoutMachine m;
    m.symbolCount = 4;
    m.strips = {{0, 1, 2, 3, 1, 2}, {1, 0, 2, 3, 2, 1, 3}, {2, 1, 3, 0, 1}};
    m.windowRows = {3, 3, 3};
    m.lines = {{1, 1, 1}, {0, 0, 0}, {2, 2, 2}, {0, 1, 2}};
    PayoutRow a;
    a.line = {1, 1, 1, -1, -1};
    a.pay = 20;
    PayoutRow b;
    b.line = {2, 2, -1, -1, -1};
    b.pay = 2;
    b.payMult = 2;
    m.payTable = {a, b};
    m.useScatter = true;
    m.scatter_id = 0;
    // Each entry reads count, pay, free spins, pay multiplier, free-spin multiplier, so three
    // scatters pay 5 and give 3 free spins.
    m.scatterPayTable = {{2, 1, 0, 1, 1}, {3, 5, 3, 1, 1}};
    return m;
}

TEST(ParSheetTest, SharesAndBandsAddUp) {
    PayoutMachine m = SmallMachine();
    PayoutCalculator calc(m);
    ParSheet sheet("small", {"Scatter", "Bell", "Cherry", "Plum"}, m, calc.Exhaustive(1));
    const auto j = sheet.ToJson();
    double rowShares = 0;
    for (const auto& row : j["paytable"]) rowShares += row["shareOfReturn"].get<double>();
    for (const auto& row : j["scatterPaytable"]) rowShares += row["shareOfReturn"].get<double>();
    EXPECT_NEAR(rowShares, 1.0, 1e-12);
    EXPECT_NEAR(j["shares"]["linePays"].get<double>() + j["shares"]["scatterPays"].get<double>(), 1.0, 1e-12);
    const auto& s = j["shares"];
    EXPECT_NEAR(s["baseLineRtpPercent"].get<double>() + s["baseScatterRtpPercent"].get<double>() +
                    s["freeGamesRtpPercent"].get<double>(),
                j["playRtpPercent"].get<double>(), 1e-9);

    // The bands must cover each of the 6 * 7 * 5 = 210 stop combinations once, those that pay
    // nothing included, or the counts and probabilities fall short.
    std::uint64_t combos = 0;
    double share = 0, p = 0;
    for (const auto& b : sheet.WinDistribution()) {
        combos += b.combinations;
        share += b.shareOfReturn;
        p += b.probability;
    }
    EXPECT_EQ(combos, 6u * 7u * 5u);
    EXPECT_NEAR(share, 1.0, 1e-12);
    EXPECT_NEAR(p, 1.0, 1e-12);
    EXPECT_EQ(j["reels"][1]["symbolCounts"]["Plum"], 2);
    EXPECT_EQ(j["paytable"][0]["symbols"], "Bell Bell Bell");
    EXPECT_GT(j["spinsForOnePercent"].get<double>(), 0);

    const std::string md = sheet.ToMarkdown();
    EXPECT_NE(md.find("# PAR sheet: small"), std::string::npos);
    EXPECT_NE(md.find("| 1 | Bell Bell Bell | 20 |"), std::string::npos);
    const auto png = sheet.PlotWinDistribution();
    EXPECT_GT(png.Width(), 0);
}

TEST(ParSheetTest, UnboundedFreeSpinsGiveNoReturnFigure) {
    PayoutMachine m = SmallMachine();
    // One or two scatters show in 53 of 70 windows, since the chances per reel are 1/2, 3/7 and
    // 3/5; at 20 free spins each that is about 15 per spin, so the expected series has no end.
    m.scatterPayTable = {{1, 0, 20, 1, 1}, {2, 0, 20, 1, 1}};
    PayoutCalculator calc(m);
    ParSheet sheet("loop", {}, m, calc.Exhaustive(1));
    const auto j = sheet.ToJson();
    EXPECT_FALSE(j["freeSpinsBounded"].get<bool>());
    EXPECT_TRUE(j["playRtpPercent"].is_null());
    EXPECT_NE(sheet.ToMarkdown().find("unbounded"), std::string::npos);
    EXPECT_EQ(sheet.SymbolName(2), "2");
}

}  // namespace
}  // namespace Norq
