/*
 * Turns the exact payout totals of one slot machine into a report in three forms: JSON for tools,
 * Markdown for people and a bar chart as PNG. The constructor derives the summary figures once
 * from the totals, and the output methods only read that state, so they can be called in any
 * order. Where a total bet is needed it is the line count at a line bet of 1, so coins divided by
 * lines give multiples of the bet. The win bands are computed in one place and shared by all three
 * outputs, which keeps table, JSON and chart in agreement.
 */
#include "core/math/ParSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

namespace Norq {
namespace {

// The format must consume exactly one double. Text longer than 63 characters is cut off by
// snprintf rather than overrunning the buffer.
std::string Fmt(const char* fmt, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, v);
    return buf;
}

// Takes a value already scaled to percent and adds no sign; callers multiply fractions by 100 and
// write the % themselves.
std::string Percent(double v) {
    return Fmt("%.4f", v);
}

// Probabilities over many orders of magnitude read best in scientific form below 0.001.
std::string Prob(double p) {
    // An exact zero is printed as a plain 0, so an event that never occurs stands apart from a
    // merely rare one: 0.00025 gives 2.5000e-04.
    if (p == 0) return "0";
    return p >= 0.001 ? Fmt("%.6f", p) : Fmt("%.4e", p);
}

// The coin sums are 128-bit integers, which neither the streams nor the JSON library take
// directly. Converting only when a ratio is formed keeps the sums themselves exact up to that
// point.
long double Ld(__int128 v) {
    return static_cast<long double>(v);
}

}  // namespace

// The figures are computed from the member totals_, not from the parameter, which has been moved
// from by then. Members initialize in the order of their declaration, so totals_ has to stay
// declared before figures_ in the class.
ParSheet::ParSheet(std::string machineID, std::vector<std::string> symbolNames, PayoutMachine machine,
                   PayoutTotals totals)
    : machineID_(std::move(machineID)),
      names_(std::move(symbolNames)),
      machine_(std::move(machine)),
      totals_(std::move(totals)),
      figures_(PayoutFigures::From(totals_)) {}

// A negative id is the wildcard position of a paytable row. An id without a name, or past the end
// of the names, falls back to its number, so a report can still be written with an incomplete name
// list.
std::string ParSheet::SymbolName(int id) const {
    if (id < 0) return "any";
    if (id < static_cast<int>(names_.size()) && !names_[id].empty()) return names_[id];
    return std::to_string(id);
}

// Stops at the machine's reel count, because a row has a fixed length of maxLength and its
// positions beyond the last reel mean nothing. The second bound protects the array if there are
// more reels than that.
std::string ParSheet::RowText(const PayoutRow& row) const {
    std::string s;
    for (int r = 0; r < machine_.ReelsCount() && r < PayoutRow::maxLength; ++r) {
        if (r) s += " ";
        s += SymbolName(row.line[r]);
    }
    return s;
}

// Groups the coin distribution into bands by multiple of the total bet. Empty bands are kept, so
// the result has the same bands in the same order for every machine, and the chart relies on the
// no-coins band being first.
std::vector<WinBucket> ParSheet::WinDistribution() const {
    const double inf = std::numeric_limits<double>::infinity();
    // Neighbouring bounds form one band, so there must be one more bound than labels. The tiny
    // second bound separates wins of nothing from the smallest real win.
    const double bounds[] = {0, 1e-12, 1, 2, 5, 10, 25, 50, 100, 250, 1000, inf};
    const char* labels[] = {"no coins", "<1x",     "1-2x",     "2-5x",      "5-10x", "10-25x",
                            "25-50x",   "50-100x", "100-250x", "250-1000x", "1000x+"};
    std::vector<WinBucket> out;
    for (int i = 0; i + 1 < static_cast<int>(std::size(bounds)); ++i) {
        WinBucket b;
        b.label = labels[i];
        b.lowTimesBet = bounds[i];
        b.highTimesBet = bounds[i + 1];
        out.push_back(b);
    }
    // The first band holds only results that pay no coins, so its range is closed to the single
    // point 0.
    out[0].highTimesBet = 0;
    // The line count is the total bet at a line bet of 1; the minimum of 1 prevents a division by
    // zero for a machine without lines.
    const double bet = std::max(1, totals_.lines);
    std::vector<long double> coins(out.size(), 0);
    for (const auto& [c, n] : totals_.coinDistribution) {
        std::size_t i = 0;
        if (c > 0) {
            const double x = c / bet;
            // Lower bounds are inclusive. With 20 lines a win of 45 coins is 2.25 times the bet:
            // the index moves past 1-2x, stops because 2.25 is below 5, and lands in 2-5x. A win
            // of exactly 40 coins lands there too. The last band takes everything from 1000x up.
            i = 1;
            while (i + 1 < out.size() && x >= out[i + 1].lowTimesBet) ++i;
        }
        out[i].combinations += n;
        // The cast comes before the multiplication, so a large win times a large count is computed
        // in floating point and cannot overflow an integer.
        coins[i] += static_cast<long double>(c) * n;
    }
    const long double total = Ld(totals_.sumCoins);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // With no combinations counted, or no coins paid, the ratios are reported as 0 instead of
        // dividing by zero.
        out[i].probability =
            totals_.combinations ? static_cast<double>(out[i].combinations) / totals_.combinations : 0;
        out[i].shareOfReturn = total > 0 ? static_cast<double>(coins[i] / total) : 0;
    }
    return out;
}

// The computed fields are written only for a known jackpot, so a reader has to check "known"
// before looking for them.
nlohmann::json JackpotJson(const JackpotFigures& jp) {
    nlohmann::json j = {{"name", jp.name}, {"known", jp.known}, {"growthPerSpin", jp.growthPerSpin}};
    if (jp.known) {
        j["hitProbability"] = jp.hitProbability;
        j["meanSpinsBetweenHits"] = jp.meanSpinsBetweenHits;
        j["expectedAmountAtHit"] = jp.expectedAmountAtHit;
        j["expectedCoinsPerSpin"] = jp.expectedCoinsPerSpin;
        j["returnPercent"] = jp.returnPercent;
    }
    return j;
}

// Builds the machine-readable report. Fields named percent are scaled to 100, while probabilities,
// frequencies and shares are fractions of 1. Figures that cannot be given are null or left out,
// never filled with a made-up number.
nlohmann::json ParSheet::ToJson() const {
    using nlohmann::json;
    const auto& f = figures_;
    // A divisor of 1 stands in for an empty count, so every rate below becomes 0 rather than NaN.
    const long double n = totals_.combinations ? static_cast<long double>(totals_.combinations) : 1;
    const long double lines = std::max(1, totals_.lines);
    const long double coins = Ld(totals_.sumCoins);
    json j;
    j["machineID"] = machineID_;
    j["combinations"] = totals_.combinations;
    j["lines"] = totals_.lines;
    json reels = json::array();
    for (int r = 0; r < machine_.ReelsCount(); ++r) {
        json counts = json::object();
        std::vector<int> c(machine_.symbolCount, 0);
        // Strip ids index the counter directly, so each must lie between 0 and symbolCount - 1.
        for (int id : machine_.strips[r]) ++c[id];
        for (int s = 0; s < machine_.symbolCount; ++s)
            if (c[s]) counts[SymbolName(s)] = c[s];
        reels.push_back({{"reel", r + 1},
                         {"length", machine_.strips[r].size()},
                         {"windowRows", machine_.windowRows[r]},
                         {"strip", machine_.strips[r]},
                         {"symbolCounts", counts}});
    }
    j["reels"] = reels;
    json rows = json::array();
    for (std::size_t i = 0; i < machine_.payTable.size(); ++i) {
        const auto& row = machine_.payTable[i];
        // Tallies run parallel to the paytable by index; a row without a tally counts as zero hits
        // and zero coins.
        const double hits = i < totals_.rowHits.size() ? static_cast<double>(totals_.rowHits[i]) : 0;
        const long double rc = i < totals_.rowCoins.size() ? Ld(totals_.rowCoins[i]) : 0;
        // Hits per spin is an average over all lines and may exceed 1; dividing by the lines as
        // well gives the chance on one line. The base return divides coins by combinations and by
        // the total bet: 2000 coins over 1000 combinations on 20 lines is 2000 / 1000 / 20 * 100 =
        // 10 percent.
        rows.push_back({{"row", i + 1},
                        {"line", std::vector<int>(row.line.begin(), row.line.end())},
                        {"symbols", RowText(row)},
                        {"pay", row.pay},
                        {"freeSpins", row.freeSpins},
                        {"payMult", row.payMult},
                        {"freeSpinsMult", row.freeSpinsMult},
                        {"hitsPerSpin", static_cast<double>(hits / n)},
                        {"hitProbabilityPerLine", static_cast<double>(hits / n / lines)},
                        {"baseRtpPercent", static_cast<double>(rc / n / lines * 100)},
                        {"shareOfReturn", coins > 0 ? static_cast<double>(rc / coins) : 0.0}});
    }
    j["paytable"] = rows;
    json scat = json::array();
    for (std::size_t i = 0; i < machine_.scatterPayTable.size(); ++i) {
        const auto& row = machine_.scatterPayTable[i];
        const double hits =
            i < totals_.scatterRowHits.size() ? static_cast<double>(totals_.scatterRowHits[i]) : 0;
        const long double rc = i < totals_.scatterRowCoins.size() ? Ld(totals_.scatterRowCoins[i]) : 0;
        // A scatter row's probability is per spin and is not divided by the lines, unlike a line
        // row's. Its coins still are, because the return is measured against the total bet.
        scat.push_back({{"scattersCount", row.scattersCount},
                        {"pay", row.pay},
                        {"freeSpins", row.freeSpins},
                        {"payMult", row.payMult},
                        {"freeSpinsMult", row.freeSpinsMult},
                        {"probability", static_cast<double>(hits / n)},
                        {"baseRtpPercent", static_cast<double>(rc / n / lines * 100)},
                        {"shareOfReturn", coins > 0 ? static_cast<double>(rc / coins) : 0.0}});
    }
    j["scatterPaytable"] = scat;
    j["useScatter"] = machine_.useScatter;
    j["expandingWild"] = machine_.expandingWild;
    j["payoutPercent"] = f.payoutPercent;
    j["freeSpinsBounded"] = f.freeSpinsBounded;
    // If free spins win one or more further free spins on average, the return has no finite value
    // and is null. The spread can also be unknown while the return is known, so it has its own
    // test.
    if (f.freeSpinsBounded) {
        j["playRtpPercent"] = f.playRtpPercent;
        j["stdDevPerSpin"] = f.spreadKnown ? nlohmann::json(f.stdDevPerSpin) : nlohmann::json(nullptr);
        j["spinsForOnePercent"] =
            f.spreadKnown ? nlohmann::json(f.spinsForOnePercent) : nlohmann::json(nullptr);
    } else {
        j["playRtpPercent"] = nullptr;
    }
    // The first three entries are percentages of the bet, the last three fractions. Line and
    // scatter pays split the counted coins between them, while the free-game share is measured
    // against the played-out return. It overlaps the other two, so the three are not meant to add
    // up to 1.
    j["shares"] = {
        {"baseLineRtpPercent", f.baseLineRtpPercent},
        {"baseScatterRtpPercent", f.baseScatterRtpPercent},
        {"freeGamesRtpPercent", f.freeGamesRtpPercent},
        {"linePays", coins > 0 ? static_cast<double>(Ld(totals_.sumLineCoins) / coins) : 0.0},
        {"scatterPays", coins > 0 ? static_cast<double>(Ld(totals_.sumScatterCoins) / coins) : 0.0},
        {"freeGames",
         f.freeSpinsBounded && f.playRtpPercent > 0 ? f.freeGamesRtpPercent / f.playRtpPercent : 0.0}};
    j["hitFrequency"] = f.hitFrequency;
    j["coinHitFrequency"] = f.coinHitFrequency;
    j["freeSpinHitFrequency"] = f.freeSpinHitFrequency;
    j["expectedFreeSpinsPerSpin"] = f.expectedFreeSpins;
    j["largestWin"] = {{"coinsAtLineBet1", f.maxCoins}, {"timesTotalBet", f.maxWinTimesBet}};
    json dist = json::array();
    for (const auto& b : WinDistribution())
        dist.push_back({{"band", b.label},
                        {"combinations", b.combinations},
                        {"probability", b.probability},
                        {"shareOfReturn", b.shareOfReturn}});
    j["winDistribution"] = dist;
    // The constructor does not set the jackpots; until they have been supplied, the key is absent
    // rather than an empty list.
    if (!jackpots_.empty()) {
        nlohmann::json jps = nlohmann::json::array();
        for (const JackpotFigures& jp : jackpots_) jps.push_back(JackpotJson(jp));
        j["jackpots"] = {{"totalBet", jackpotBet_}, {"list", jps}};
    }
    return j;
}

// Writes the same figures as the JSON for human readers, with shares shown as percentages. Every
// table row must have as many cells as its header, or the table breaks when rendered.
std::string ParSheet::ToMarkdown() const {
    const auto& f = figures_;
    const long double n = totals_.combinations ? static_cast<long double>(totals_.combinations) : 1;
    const long double lines = std::max(1, totals_.lines);
    const long double coins = Ld(totals_.sumCoins);
    std::ostringstream md;
    md << "# PAR sheet: " << machineID_ << "\n\n";
    md << "Every window combination counted exactly: " << totals_.combinations << " combinations, "
       << totals_.lines << " lines, all lines played at a line bet of 1 (total bet " << totals_.lines
       << " coins).\n\n";

    md << "## Return\n\n| figure | value |\n|---|---|\n";
    if (f.freeSpinsBounded)
        md << "| return to player (free spins played out) | " << Percent(f.playRtpPercent) << " % |\n";
    else
        md << "| return to player | unbounded: a spin wins one free spin or more on average |\n";
    md << "| analysis payout (line pays per line, scatter per total bet) | " << Percent(f.payoutPercent)
       << " % |\n";
    md << "| line pays of paid spins | " << Percent(f.baseLineRtpPercent) << " % |\n";
    md << "| scatter pays of paid spins | " << Percent(f.baseScatterRtpPercent) << " % |\n";
    if (f.freeSpinsBounded) md << "| free games | " << Percent(f.freeGamesRtpPercent) << " % |\n";
    // A frequency of zero has no reciprocal, so the text reads "never" in place of the number.
    md << "| hit frequency (coins or free spins) | " << Prob(f.hitFrequency) << " (1 in "
       << (f.hitFrequency > 0 ? Fmt("%.2f", 1 / f.hitFrequency) : std::string("never")) << ") |\n";
    md << "| coin hit frequency | " << Prob(f.coinHitFrequency) << " |\n";
    md << "| free-spin trigger frequency | " << Prob(f.freeSpinHitFrequency) << " |\n";
    md << "| free spins won per spin | " << Fmt("%.6f", f.expectedFreeSpins) << " |\n";
    // Three cases: bounded with unknown spread explains why, bounded with known spread prints both
    // rows, and unbounded prints neither, since the return row above already says so.
    if (f.freeSpinsBounded && !f.spreadKnown) {
        md << "| standard deviation of one paid spin's return | not known: the squares of the wins pass 128 "
              "bits |\n";
    } else if (f.freeSpinsBounded) {
        md << "| standard deviation of one paid spin's return | " << Fmt("%.4f", f.stdDevPerSpin)
           << " x bet |\n";
        md << "| paid spins for the return within +-1 point at 95 % | " << Fmt("%.0f", f.spinsForOnePercent)
           << " |\n";
    }
    md << "| largest win of one spin | " << f.maxCoins << " coins = " << Fmt("%.2f", f.maxWinTimesBet)
       << " x total bet |\n\n";

    md << "## Share of the return\n\n| source | share |\n|---|---|\n";
    md << "| line pays | "
       << Percent(coins > 0 ? static_cast<double>(Ld(totals_.sumLineCoins) / coins * 100) : 0) << " % |\n";
    md << "| scatter pays | "
       << Percent(coins > 0 ? static_cast<double>(Ld(totals_.sumScatterCoins) / coins * 100) : 0) << " % |\n";
    // This row overlaps the two above it, hence its wording; the second test avoids dividing by a
    // return of zero.
    if (f.freeSpinsBounded && f.playRtpPercent > 0)
        md << "| of which won in free games | " << Percent(f.freeGamesRtpPercent / f.playRtpPercent * 100)
           << " % |\n";
    md << "\n";

    md << "## Reels\n\n| reel | length | rows |";
    // The header and the separator line both grow by one column per symbol. The reel rows below
    // therefore print zero counts too, where the JSON drops them.
    for (int s = 0; s < machine_.symbolCount; ++s) md << " " << SymbolName(s) << " |";
    md << "\n|---|---|---|";
    for (int s = 0; s < machine_.symbolCount; ++s) md << "---|";
    md << "\n";
    for (int r = 0; r < machine_.ReelsCount(); ++r) {
        std::vector<int> c(machine_.symbolCount, 0);
        for (int id : machine_.strips[r]) ++c[id];
        md << "| " << r + 1 << " | " << machine_.strips[r].size() << " | " << machine_.windowRows[r] << " |";
        for (int s = 0; s < machine_.symbolCount; ++s) md << " " << c[s] << " |";
        md << "\n";
    }
    md << "\n## Paytable\n\nRows with their wild variants, in evaluation order. Hit probability is per line; "
          "the share is of all coins paid, multipliers included.\n\n";
    md << "| # | symbols | pay | free spins | mult | hit probability | base RTP % | share % |\n";
    md << "|---|---|---|---|---|---|---|---|\n";
    for (std::size_t i = 0; i < machine_.payTable.size(); ++i) {
        const auto& row = machine_.payTable[i];
        const long double hits = i < totals_.rowHits.size() ? totals_.rowHits[i] : 0;
        const long double rc = i < totals_.rowCoins.size() ? Ld(totals_.rowCoins[i]) : 0;
        md << "| " << i + 1 << " | " << RowText(row) << " | " << row.pay << " | " << row.freeSpins << " | "
           << row.payMult << "/" << row.freeSpinsMult << " | " << Prob(static_cast<double>(hits / n / lines))
           << " | " << Percent(static_cast<double>(rc / n / lines * 100)) << " | "
           << Percent(coins > 0 ? static_cast<double>(rc / coins * 100) : 0) << " |\n";
    }
    // The section is left out when scatters are off or have no rows; the JSON writes its scatter
    // table in either case.
    if (machine_.useScatter && !machine_.scatterPayTable.empty()) {
        md << "\n## Scatter pays (" << SymbolName(machine_.scatter_id) << ")\n\n";
        md << "| count | pay | free spins | mult | probability | base RTP % | share % |\n";
        md << "|---|---|---|---|---|---|---|\n";
        for (std::size_t i = 0; i < machine_.scatterPayTable.size(); ++i) {
            const auto& row = machine_.scatterPayTable[i];
            const long double hits = i < totals_.scatterRowHits.size() ? totals_.scatterRowHits[i] : 0;
            const long double rc = i < totals_.scatterRowCoins.size() ? Ld(totals_.scatterRowCoins[i]) : 0;
            md << "| " << row.scattersCount << " | " << row.pay << " | " << row.freeSpins << " | "
               << row.payMult << "/" << row.freeSpinsMult << " | " << Prob(static_cast<double>(hits / n))
               << " | " << Percent(static_cast<double>(rc / n / lines * 100)) << " | "
               << Percent(coins > 0 ? static_cast<double>(rc / coins * 100) : 0) << " |\n";
        }
    }
    md << "\n## Win distribution\n\nCoins of one spin in multiples of the total bet.\n\n";
    md << "| band | combinations | probability | share of coins % |\n|---|---|---|---|\n";
    for (const auto& b : WinDistribution())
        md << "| " << b.label << " | " << b.combinations << " | " << Prob(b.probability) << " | "
           << Percent(b.shareOfReturn * 100) << " |\n";
    // Only the link is written here. The chart has to be saved beside the report under exactly
    // this name for the image to show.
    md << "\n![win distribution](" << machineID_ << "-wins.png)\n";
    if (!jackpots_.empty()) {
        md << "\n## Jackpots\n\nPer spin, paid or free; the share of the return is per coin of a total bet "
              "of "
           << jackpotBet_ << " (the default line bet on every line), free spins played out.\n\n"
           << "| jackpot | hit probability | one in | growth per spin | expected amount at a hit | share of "
              "the return |\n|---|---|---|---|---|---|\n";
        for (const JackpotFigures& jp : jackpots_) {
            // An unknown jackpot still fills six cells: the reason takes the probability column,
            // the growth stays in its own, and the rest are blank.
            if (!jp.known) {
                md << "| " << jp.name << " | not known: too many symbol sets to count | | "
                   << jp.growthPerSpin << " | | |\n";
                continue;
            }
            md << "| " << jp.name << " | " << Fmt("%.8f", jp.hitProbability) << " | "
               << Fmt("%.0f", jp.meanSpinsBetweenHits) << " | " << jp.growthPerSpin << " | "
               << Fmt("%.0f", jp.expectedAmountAtHit) << " | " << Percent(jp.returnPercent) << " % |\n";
        }
    }
    return md.str();
}

// Draws one bar per win band on a logarithmic scale, so that rare large wins stay visible next to
// common small ones. The bars show probability; the coin share appears only as text beneath them.
PngWriter ParSheet::PlotWinDistribution() const {
    const auto buckets = WinDistribution();
    const int width = 880, height = 420;
    const int left = 70, right = 20, top = 40, bottom = 70;
    PngWriter png(width, height, 0xFFFFFF);
    png.DrawText(left, 12, "WIN DISTRIBUTION " + machineID_ + " (PROBABILITY, LOG SCALE)", 0x202020, 2);
    const int plotH = height - top - bottom;
    const int plotW = width - left - right;
    // Decades from 1 down to the rarest band shown.
    double minP = 1;
    // Empty bands are skipped because zero has no logarithm. The rarest remaining band sets the
    // depth of the axis: 0.00003 gives 4.52, rounded up to 5 decades. At least one decade is kept,
    // so the divisions below are valid even if every band is empty.
    for (const auto& b : buckets)
        if (b.probability > 0) minP = std::min(minP, b.probability);
    const int decades = std::max(1, static_cast<int>(std::ceil(-std::log10(minP))));
    for (int d = 0; d <= decades; ++d) {
        // Multiplying before dividing spreads the integer rounding over the grid, so the last line
        // falls exactly on the bottom axis. With 310 pixels and 5 decades the lines are 62 apart.
        const int y = top + plotH * d / decades;
        png.FillRect(left, y, plotW, 1, 0xDDDDDD);
        png.DrawText(8, y - 3, "1E-" + std::to_string(d), 0x606060);
    }
    png.FillRect(left, top, 1, plotH + 1, 0x404040);
    png.FillRect(left, top + plotH, plotW, 1, 0x404040);
    // Eleven bands in 790 pixels get 71 each; a margin of 6 on both sides leaves bars 59 wide.
    const int slot = plotW / static_cast<int>(buckets.size());
    for (std::size_t i = 0; i < buckets.size(); ++i) {
        const int x = left + static_cast<int>(i) * slot + 6;
        const auto& b = buckets[i];
        if (b.probability > 0) {
            // Maps probability 1 to the full height and the bottom decade to 0. With 5 decades,
            // 0.01 gives 1 - 2/5 = 0.6, about 186 of 310 pixels. A band right at the bottom would
            // vanish, so a bar is at least one pixel high.
            const double frac = 1 + std::log10(b.probability) / decades;
            const int h = std::max(1, static_cast<int>(frac * plotH));
            png.FillRect(x, top + plotH - h, slot - 12, h, i == 0 ? 0x9E9E9E : 0x2E7D32);
        }
        // The comparison uses the label text from the band list, so renaming that band there means
        // changing it here as well.
        std::string label = b.label == "no coins" ? "0" : b.label;
        png.DrawText(x, top + plotH + 10, label, 0x202020);
        png.DrawText(x, top + plotH + 24, Fmt("%.2f%%", b.shareOfReturn * 100), 0x1565C0);
    }
    png.DrawText(left, height - 22, "BAND IN X TOTAL BET; BLUE: SHARE OF COINS PAID", 0x606060);
    return png;
}

}  // namespace Norq
