/*
 * Works out the average free spins of one paid spin from the strips alone, without playing or
 * enumerating whole windows. The strips are first turned into the symbol chances of each window
 * cell and the scatter-count chances of each reel. The scatter part then combines the reels'
 * counts into chances for the whole window, while the line part walks each distinct path symbol by
 * symbol with the pay rows that still match. Both parts add into one expectation, and `known`
 * turns true only after both are complete, so a caller must read it before trusting a 0.
 */
#include "core/math/FreeSpinBound.h"

#include <algorithm>
#include <map>
#include <vector>

#include "core/math/PayoutCalculator.h"

namespace Norq {
namespace {

// Far more than any real machine needs, small enough that a load never stalls on it.
constexpr double kMaxWork = 4e6;

// One cell's symbols with their chances.
using Distribution = std::vector<std::pair<int, double>>;

// Holds references only, so the pay table and the cell list must outlive the walk. Reels stop
// independently, which is why the chances along a path may simply be multiplied.
struct LineWalk {
    const std::vector<PayoutRow>& table;
    const std::vector<const Distribution*>& cells;
    int reels;

    // Expected line free spins below depth d, among the rows still matching the symbols chosen so far,
    // kept in table order so that the best row is chosen as the spin's evaluation chooses it.
    double Walk(int d, const std::vector<int>& rows) {
        if (d == reels) {
            int best = -1;
            for (int ri : rows) {
                const PayoutRow& row = table[static_cast<std::size_t>(ri)];
                // A later row replaces the best when either its pay or its free spins are higher,
                // so order matters: (pay 10, free 5) then (pay 20, free 0) ends at 0 free spins,
                // the reverse order at 5.
                if (best < 0 || row.pay > table[best].pay || row.freeSpins > table[best].freeSpins) best = ri;
            }
            return best < 0 ? 0 : table[static_cast<std::size_t>(best)].freeSpins;
        }
        double sum = 0;
        std::vector<int> next;
        for (const auto& [symbol, chance] : *cells[static_cast<std::size_t>(d)]) {
            next.clear();
            bool paysFreeSpins = false;
            for (int ri : rows) {
                const int want = table[static_cast<std::size_t>(ri)].line[static_cast<std::size_t>(d)];
                if (want == -1 || want == symbol) {
                    // Rows without free spins are kept too, since they can still displace a
                    // free-spin row at the end of the walk.
                    next.push_back(ri);
                    paysFreeSpins = paysFreeSpins || table[static_cast<std::size_t>(ri)].freeSpins > 0;
                }
            }
            // Without a free-spin row left nothing below adds a free spin.
            if (!paysFreeSpins) continue;
            sum += chance * Walk(d + 1, next);
        }
        return sum;
    }
};

}  // namespace

double FreeSpinBound::ExpectedAtLeast(const PayoutMachine& m, bool& known) {
    known = false;
    const int reels = m.ReelsCount();
    if (reels <= 0 || reels > PayoutRow::maxLength || m.windowRows.size() != m.strips.size()) return 0;
    // An empty strip would make n zero in the modulo and the divisions below.
    for (const auto& strip : m.strips)
        if (strip.empty()) return 0;

    // The window's columns at every stop, as the evaluation sees them (expanding wilds applied).
    std::vector<std::vector<Distribution>> rowCells(static_cast<std::size_t>(reels));
    std::vector<std::vector<double>> scatterChances(static_cast<std::size_t>(reels));
    for (int r = 0; r < reels; ++r) {
        const auto& strip = m.strips[static_cast<std::size_t>(r)];
        const int n = static_cast<int>(strip.size());
        const int rows = m.windowRows[static_cast<std::size_t>(r)];
        if (rows <= 0) return 0;
        std::vector<std::map<int, int>> counts(static_cast<std::size_t>(rows));
        std::vector<double>& scatters = scatterChances[static_cast<std::size_t>(r)];
        scatters.assign(static_cast<std::size_t>(rows) + 1, 0);
        std::vector<int> column(static_cast<std::size_t>(rows));
        for (int p = 0; p < n; ++p) {
            bool wild = false;
            for (int k = 0; k < rows; ++k) {
                // Row 0 takes the furthest strip position and the last row takes p itself: with 3
                // rows, 10 stops and p = 9 the column reads positions 1, 0, 9.
                column[static_cast<std::size_t>(k)] = strip[static_cast<std::size_t>((p + rows - 1 - k) % n)];
                wild = wild || column[static_cast<std::size_t>(k)] == m.wild_id;
            }
            // Must come before the counting: a wild anywhere in the column also covers its
            // scatters, which then no longer count.
            if (m.expandingWild && wild) std::fill(column.begin(), column.end(), m.wild_id);
            int s = 0;
            for (int k = 0; k < rows; ++k) {
                ++counts[static_cast<std::size_t>(k)][column[static_cast<std::size_t>(k)]];
                s += column[static_cast<std::size_t>(k)] == m.scatter_id ? 1 : 0;
            }
            scatters[static_cast<std::size_t>(s)] += 1.0 / n;
        }
        for (const auto& c : counts) {
            Distribution d;
            for (const auto& [symbol, count] : c) d.emplace_back(symbol, static_cast<double>(count) / n);
            rowCells[static_cast<std::size_t>(r)].push_back(std::move(d));
        }
    }

    double expected = 0;
    if (m.useScatter) {
        // total[c] is the chance of c scatters on the reels joined so far, starting with a certain
        // 0. Two reels of 3 rows give sizes 4 and then 7, for counts 0 to 6.
        std::vector<double> total{1.0};
        for (const auto& reel : scatterChances) {
            std::vector<double> next(total.size() + reel.size() - 1, 0);
            for (std::size_t a = 0; a < total.size(); ++a)
                for (std::size_t b = 0; b < reel.size(); ++b) next[a + b] += total[a] * reel[b];
            total = std::move(next);
        }
        for (std::size_t c = 0; c < total.size(); ++c) {
            const int row = PayoutCalculator::FindScatterRow(m.scatterPayTable, static_cast<int>(c));
            if (row >= 0) expected += total[c] * m.scatterPayTable[static_cast<std::size_t>(row)].freeSpins;
        }
    }

    std::vector<int> allRows;
    for (std::size_t i = 0; i < m.payTable.size(); ++i) allRows.push_back(static_cast<int>(i));
    const bool anyLineFreeSpins =
        std::any_of(m.payTable.begin(), m.payTable.end(), [](const PayoutRow& r) { return r.freeSpins > 0; });
    if (anyLineFreeSpins) {
        // Lines that see the same cells (every line, without expanding wilds) share one walk.
        std::map<std::vector<int>, int> paths;
        for (const auto& line : m.lines) {
            // Reels that a short line doesn't reach keep -1 and later see only the symbol -1,
            // which just the rows wanting -1 there match.
            std::vector<int> key(static_cast<std::size_t>(reels), -1);
            for (int r = 0; r < reels && r < static_cast<int>(line.size()); ++r) {
                const int row = line[static_cast<std::size_t>(r)];
                const int rows = m.windowRows[static_cast<std::size_t>(r)];
                // Without expanding wilds every row of a reel shows the same mix of symbols.
                key[static_cast<std::size_t>(r)] =
                    m.expandingWild ? std::clamp(row, -1, rows - 1) : (row >= 0 ? 0 : -1);
            }
            ++paths[key];
        }
        double work = 0;
        for (const auto& entry : paths) {
            // An upper estimate of the walk, in double so that it can't overflow an integer: 50
            // pay rows over 5 reels of 10 symbols give 5,000,000, beyond the limit.
            double tuples = static_cast<double>(m.payTable.size());
            for (int r = 0; r < reels; ++r) {
                const int row = entry.first[static_cast<std::size_t>(r)];
                tuples *=
                    row < 0
                        ? 1
                        : static_cast<double>(
                              rowCells[static_cast<std::size_t>(r)][static_cast<std::size_t>(row)].size());
            }
            work += tuples;
        }
        if (work > kMaxWork) return 0;
        const Distribution none{{-1, 1.0}};
        for (const auto& [key, count] : paths) {
            std::vector<const Distribution*> cells;
            for (int r = 0; r < reels; ++r) {
                const int row = key[static_cast<std::size_t>(r)];
                cells.push_back(
                    row < 0 ? &none : &rowCells[static_cast<std::size_t>(r)][static_cast<std::size_t>(row)]);
            }
            LineWalk walk{m.payTable, cells, reels};
            // Averages add up even for lines that depend on each other, so one walk times the
            // number of lines on the path is exact.
            expected += count * walk.Walk(0, allRows);
        }
    }
    known = true;
    return expected;
}

}  // namespace Norq
