/*
 * Scores windows of a machine one at a time and averages them into an estimate. The constructor
 * builds the full paytable, the line list and an empty memo; Measure then picks stops, by counting
 * or by random draws, and hands them to Accumulate. From there Evaluate builds the window, asks
 * BestRow for each line's row and adds the scatter row. The memo is filled from const methods, so
 * one model serves one thread at a time.
 */
#include "core/math/PayoutModel.h"

#include <climits>
#include <random>

#include "core/math/LinePaths.h"

namespace Norq {

namespace {
// Entries, 16 MiB of four-byte ints: 12 symbols on 5 reels need 248,832 and fit, 10 symbols on 7
// reels need 10^7 and go without a memo.
constexpr std::size_t kMaxMemo = 1u << 22;

// Factors of 1 or less leave the product alone, so a row with multiplier 0 does not wipe out the
// spin. The product is formed in 64 bits and capped at INT_MAX.
void MulInto(int& product, int m) {
    const long long p = static_cast<long long>(product) * (m <= 1 ? 1 : m);
    product = p > INT_MAX ? INT_MAX : static_cast<int>(p);
}
}  // namespace

PayoutModel::PayoutModel(const MachineDefinition& def) : def_(def) {
    std::vector<PayLine> rows = def_.payTable;
    full_ = PayLine::BuildFullPaytable(rows, def_.GetWildRules());
    symbols_ = static_cast<int>(def_.slotIcons.size());
    if (def_.createAllPossibleLines) {
        for (const auto& combo : LinePaths::CreateRCCombos(def_.RowCounts())) {
            std::vector<int> rowsOfLine;
            // The combos count rows from 1, the window from 0.
            for (int d : combo) rowsOfLine.push_back(d - 1);
            lines_.push_back(rowsOfLine);
        }
    } else {
        lines_ = def_.lines;
    }
    // Stops multiplying once the limit is passed, so the size cannot overflow however many reels
    // there are.
    std::size_t memo = 1;
    for (std::size_t i = 0; i < def_.reels.size() && memo <= kMaxMemo; ++i)
        memo *= static_cast<std::size_t>(symbols_);
    if (memo <= kMaxMemo) memo_.assign(memo, -2);
}

std::vector<std::vector<int>> PayoutModel::Window(const std::vector<int>& stops) const {
    std::vector<std::vector<int>> w;
    for (std::size_t i = 0; i < def_.reels.size(); ++i) {
        const auto& strip = def_.reels[i].symbOrder;
        const int n = static_cast<int>(strip.size()), rows = def_.reels[i].rows;
        std::vector<int> col;
        // With 3 rows and a strip of 10, stop 9 shows positions 1, 0, 9 from top to bottom. The
        // second modulo brings negative stops back into range.
        for (int k = 0; k < rows; ++k) col.push_back(strip[((stops[i] + rows - 1 - k) % n + n) % n]);
        w.push_back(std::move(col));
    }
    return w;
}

int PayoutModel::BestRow(const int* ids) const {
    const int reels = static_cast<int>(def_.reels.size());
    if (memo_.empty()) return PayLine::FindBestRow(full_, ids, reels);
    std::size_t key = 0;
    // The ids are digits in base symbols_: ids 2, 0, 1 with 5 symbols give 2*25 + 0*5 + 1 = 51.
    for (int i = 0; i < reels; ++i) key = key * symbols_ + ids[i];
    int& m = memo_[key];
    if (m == -2) m = PayLine::FindBestRow(full_, ids, reels);
    return m;
}

PayoutModel::Spin PayoutModel::Evaluate(const std::vector<int>& stops) const {
    const auto window = Window(stops);
    Spin s;
    int ids[16];
    const int reels = static_cast<int>(window.size());
    for (const auto& line : lines_) {
        for (int i = 0; i < reels && i < 16; ++i) ids[i] = window[i][line[i]];
        // The ids buffer holds 16 reels; a wider machine gets no line wins.
        const int best = reels <= 16 ? BestRow(ids) : -1;
        if (best < 0) continue;
        const PayLine& row = full_[best];
        s.lineCoins += row.pay;
        s.lineFreeSpins += row.freeSpins;
        MulInto(s.payMult, row.payMult);
        MulInto(s.freeSpinsMult, row.freeSpinsMult);
        ++s.winningLines;
    }
    // Scatters count anywhere in the window, on a line or not.
    for (const auto& col : window)
        for (int id : col) s.scatters += id == def_.scatter_id;
    if (def_.useScatter) {
        // No break on a match: of several rows with the same count, the last one pays.
        const ScatterPay* hit = nullptr;
        for (const ScatterPay& row : def_.scatterPayTable)
            if (row.scattersCount > 0 && row.scattersCount == s.scatters) hit = &row;
        if (hit) {
            s.scatterCoins = hit->pay;
            s.scatterFreeSpins = hit->freeSpins;
            MulInto(s.payMult, hit->payMult);
            MulInto(s.freeSpinsMult, hit->freeSpinsMult);
        }
    }
    return s;
}

void PayoutModel::Accumulate(const std::vector<int>& stops, Estimate& e) const {
    const Spin s = Evaluate(stops);
    e.spins += 1;
    e.meanCoins += static_cast<double>(s.Coins());
    e.meanFreeSpins += static_cast<double>(s.FreeSpins());
    e.hitRate += (s.Coins() > 0 || s.FreeSpins() > 0) ? 1 : 0;
}

PayoutModel::Estimate PayoutModel::Measure(std::uint64_t maxCombinations, std::uint64_t spins,
                                           std::uint64_t seed) const {
    Estimate e;
    e.lines = LinesCount();
    const std::size_t reels = def_.reels.size();
    std::uint64_t combinations = 1;
    for (const auto& r : def_.reels) {
        combinations *= r.symbOrder.size();
        if (combinations > maxCombinations) break;
    }
    std::vector<int> stops(reels, 0);
    if (combinations <= maxCombinations) {
        for (std::uint64_t c = 0; c < combinations; ++c) {
            Accumulate(stops, e);
            // Steps the stops like an odometer, last reel fastest; a reel that wraps to 0 carries
            // into the one on its left.
            for (std::size_t i = reels; i-- > 0;) {
                if (++stops[i] < static_cast<int>(def_.reels[i].symbOrder.size())) break;
                stops[i] = 0;
            }
        }
    } else {
        // The standard fixes this generator's output, and the plain modulo adds no
        // library-specific distribution, so a seed repeats the same stops everywhere.
        std::mt19937_64 gen(seed);
        for (std::uint64_t k = 0; k < spins; ++k) {
            for (std::size_t i = 0; i < reels; ++i)
                stops[i] = static_cast<int>(gen() % def_.reels[i].symbOrder.size());
            Accumulate(stops, e);
        }
    }
    // Until here the fields hold sums; dividing by the spin count makes them means.
    if (e.spins > 0) {
        e.meanCoins /= e.spins;
        e.meanFreeSpins /= e.spins;
        e.hitRate /= e.spins;
    }
    return e;
}

}  // namespace Norq
