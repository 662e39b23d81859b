/*
 * Builds a synthetic five-reel machine in memory, so that a benchmark needs no machine file.
 * Everything follows from `length` by fixed arithmetic, so equal lengths give equal machines.
 */
#pragma once
#include "core/math/PayoutCalculator.h"

namespace Norq::Bench {

// Five strips of `length` positions, ten symbols (0 = wild, 1 = scatter), 20 lines over three rows, the
// usual three-, four- and five-of-a-kind rows with their wild variants written out.
inline PayoutMachine BenchMachine(int length) {
    PayoutMachine m;
    m.symbolCount = 10;
    for (int r = 0; r < 5; ++r) {
        std::vector<int> strip(length);
        // The step r + 3 differs by reel: reel 0 walks 0, 3, 6, 9, 2 and on through all ten
        // symbols, while reel 2 steps by 5 and alternates 2 and 7.
        for (int p = 0; p < length; ++p) strip[p] = (p * (r + 3) + r) % m.symbolCount;
        m.strips.push_back(strip);
        m.windowRows.push_back(3);
    }
    const int paths[20][5] = {{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}, {0, 1, 2, 1, 0},
                              {2, 1, 0, 1, 2}, {0, 0, 1, 2, 2}, {2, 2, 1, 0, 0}, {1, 0, 0, 0, 1},
                              {1, 2, 2, 2, 1}, {0, 1, 1, 1, 0}, {2, 1, 1, 1, 2}, {1, 0, 1, 0, 1},
                              {1, 2, 1, 2, 1}, {0, 1, 0, 1, 0}, {2, 1, 2, 1, 2}, {1, 1, 0, 1, 1},
                              {1, 1, 2, 1, 1}, {0, 2, 0, 2, 0}, {2, 0, 2, 0, 2}, {0, 2, 2, 2, 0}};
    for (const auto& p : paths) m.lines.emplace_back(p, p + 5);
    for (int s = 2; s < m.symbolCount; ++s)
        for (int k = 5; k >= 3; --k)
            for (int mask = 0; mask < (1 << (k - 1)); ++mask) {
                PayoutRow row;
                // Bit i - 1 of the mask turns cell i wild and cell 0 keeps its symbol: s = 2, k =
                // 3, mask = 1 gives 2, 0, 2.
                for (int i = 0; i < k; ++i) row.line[i] = (i > 0 && (mask >> (i - 1)) & 1) ? 0 : s;
                row.pay = (k - 2) * (s + 1) * 2;
                m.payTable.push_back(row);
            }
    m.useScatter = true;
    m.scatter_id = 1;
    m.scatterPayTable = {{3, 2, 10, 1, 1}, {4, 10, 15, 1, 1}, {5, 50, 20, 1, 1}};
    return m;
}

}  // namespace Norq::Bench
