#include "core/math/PayoutCalculator.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <memory>
#include <optional>
#include <thread>

#include "core/math/SpinResolver.h"
#include "platform/Engine.h"
#include "platform/Random.h"

namespace Norq {
namespace {

// Coin and free-spin amounts below this are counted in a flat array; larger ones are rare enough for a map.
constexpr std::int64_t kDense = 4096;
// The pay lookup holds one entry per tuple of line symbols; beyond this many the lines are matched row by
// row.
constexpr std::uint64_t kMaxLookup = 1ull << 24;

std::int64_t Mult(int m) {
    return CoinMath::Multiplier(m);
}

// Wide sums of coin amounts: W x amount always fits (at most 2^64 x 2^63), but squares of saturated
// amounts times a weight may not, and those stop at the largest value too.
constexpr __int128 kMax128 = ~(static_cast<unsigned __int128>(1) << 127);

__int128 Add128(__int128 a, __int128 b) {
    return a > kMax128 - b ? kMax128 : a + b;
}

__int128 Mul128(__int128 a, __int128 b) {
    if (a <= 0 || b <= 0) return 0;
    return a > kMax128 / b ? kMax128 : a * b;
}

// w x a x b for the second moments: exact and cheap while both amounts are below 2^31 (the product is
// then below 2^126), saturating past that.
__int128 Weighted(std::uint64_t w, std::int64_t a, std::int64_t b) {
    constexpr std::int64_t kSmall = std::int64_t{1} << 31;
    if (a < kSmall && b < kSmall) return static_cast<__int128>(w) * (a * b);
    return Mul128(Mul128(w, a), b);
}

// The bookkeeping of `w` identical windows with this outcome; small amounts go to the flat counters
// when they are given.
void AddOutcome(PayoutTotals& t, const PayoutSpin& o, const PayoutMachine& m, std::uint64_t w,
                std::uint64_t* coinsSmall, std::uint64_t* spinsSmall) {
    const __int128 W = w;
    t.combinations += w;
    // The same amounts as PayoutSpin's, each worked out once.
    const std::int64_t mult = o.PayMult();
    const bool plain = mult == 1 && o.FreeSpinsMult() == 1;
    // Without multipliers the sums of int pays cannot run out of 64 bits: most windows take this path.
    const std::int64_t lineCoins = plain ? o.linePay : CoinMath::Mul(o.linePay, mult);
    const std::int64_t scatterCoins = plain ? o.scatterPay : CoinMath::Mul(o.scatterPay, mult);
    const std::int64_t c =
        plain ? o.linePay + o.scatterPay : CoinMath::Mul(CoinMath::Add(o.linePay, o.scatterPay), mult);
    const std::int64_t k = plain ? o.lineFreeSpins + o.scatterFreeSpins : o.FreeSpins();
    const std::int64_t analysisLine = lineCoins;
    if (analysisLine > 0 || o.scatterPay > 0 || o.lineFreeSpins >= 1) t.wins += w;
    t.sumLinePay += W * analysisLine;
    t.sumScatterPay += W * o.scatterPay;

    if (c > 0 || k > 0) t.hits += w;
    if (c > 0) t.coinHits += w;
    if (k > 0) t.freeSpinHits += w;
    t.sumCoins += W * c;
    t.sumFreeSpins += W * k;
    constexpr std::int64_t kSmall = std::int64_t{1} << 31;
    if (!t.wideMoments && c < kSmall && k < kSmall) {
        // While every amount so far is below 2^31, the sums of squares stay below 2^126: plain adds.
        t.sumCoins2 += W * (c * c);
        t.sumFreeSpins2 += W * (k * k);
        t.sumCoinsFreeSpins += W * (c * k);
    } else {
        t.wideMoments = true;
        t.sumCoins2 = Add128(t.sumCoins2, Weighted(w, c, c));
        t.sumFreeSpins2 = Add128(t.sumFreeSpins2, Weighted(w, k, k));
        t.sumCoinsFreeSpins = Add128(t.sumCoinsFreeSpins, Weighted(w, c, k));
    }
    t.sumLineCoins += W * lineCoins;
    t.sumScatterCoins += W * scatterCoins;
    if (c > t.maxCoins) t.maxCoins = c;
    if (k > t.maxFreeSpins) t.maxFreeSpins = k;
    // Amounts are never negative (they saturate), so small ones index the flat counters directly.
    if (coinsSmall && c >= 0 && c < kDense)
        coinsSmall[static_cast<std::size_t>(c)] += w;
    else
        t.coinDistribution[c] += w;
    if (spinsSmall && k >= 0 && k < kDense)
        spinsSmall[static_cast<std::size_t>(k)] += w;
    else
        t.freeSpinDistribution[k] += w;
    for (int r : o.winningRows) {
        t.rowHits[r] += w;
        t.rowCoins[r] += W * (plain ? m.payTable[r].pay : CoinMath::Mul(m.payTable[r].pay, mult));
    }
    if (o.scatterRow >= 0) {
        t.scatterRowHits[o.scatterRow] += w;
        t.scatterRowCoins[o.scatterRow] += W * scatterCoins;
    }
}

}  // namespace

void PayoutTotals::Add(const PayoutSpin& o, const PayoutMachine& m) {
    lines = m.LinesCount();
    if (rowHits.size() < m.payTable.size()) {
        rowHits.resize(m.payTable.size(), 0);
        rowCoins.resize(m.payTable.size(), 0);
    }
    if (scatterRowHits.size() < m.scatterPayTable.size()) {
        scatterRowHits.resize(m.scatterPayTable.size(), 0);
        scatterRowCoins.resize(m.scatterPayTable.size(), 0);
    }
    AddOutcome(*this, o, m, 1, nullptr, nullptr);
}

std::uint64_t PayoutMachine::Combinations() const {
    if (strips.empty()) return 0;
    std::uint64_t n = 1;
    for (const auto& s : strips) {
        if (s.empty()) return 0;
        if (n > UINT64_MAX / s.size()) return UINT64_MAX;
        n *= s.size();
    }
    return n;
}

std::string PayoutMachine::Validate() const {
    if (symbolCount <= 0) return "the machine has no symbols";
    if (symbolCount >= 65535) return "the machine has too many symbols";
    if (strips.empty()) return "the machine has no reels";
    if (windowRows.size() != strips.size()) return "window rows are not given for every reel";
    for (std::size_t r = 0; r < strips.size(); ++r) {
        if (strips[r].empty()) return "reel " + std::to_string(r + 1) + " has an empty strip";
        for (int id : strips[r])
            if (id < 0 || id >= symbolCount)
                return "reel " + std::to_string(r + 1) + " holds symbol id " + std::to_string(id) +
                       ", which is not a symbol of the machine";
        if (windowRows[r] <= 0) return "reel " + std::to_string(r + 1) + " has no window rows";
    }
    if (Combinations() == UINT64_MAX) return "the machine has too many combinations to count";
    for (std::size_t l = 0; l < lines.size(); ++l) {
        if (lines[l].size() != strips.size())
            return "line " + std::to_string(l + 1) + " does not give one row per reel";
        for (std::size_t r = 0; r < strips.size(); ++r)
            if (lines[l][r] < -1 || lines[l][r] >= windowRows[r])
                return "line " + std::to_string(l + 1) + " names row " + std::to_string(lines[l][r]) +
                       " on reel " + std::to_string(r + 1) + ", outside its window";
    }
    for (std::size_t i = 0; i < payTable.size(); ++i) {
        const auto& row = payTable[i];
        if (row.pay < 0 || row.freeSpins < 0 || row.payMult < 0 || row.freeSpinsMult < 0)
            return "pay row " + std::to_string(i + 1) + " has a negative pay, free-spin count or multiplier";
    }
    if (payTable.size() >= 65535) return "the paytable has too many rows";
    for (std::size_t i = 0; i < scatterPayTable.size(); ++i) {
        const auto& row = scatterPayTable[i];
        if (row.pay < 0 || row.freeSpins < 0 || row.payMult < 0 || row.freeSpinsMult < 0)
            return "scatter row " + std::to_string(i + 1) +
                   " has a negative pay, free-spin count or multiplier";
    }
    return {};
}

PayoutMachine PayoutMachine::FromMath(const SlotMath& math) {
    PayoutMachine m;
    int maxId = math.symbolCount - 1;
    for (const auto& strip : math.strips)
        for (int id : strip) maxId = std::max(maxId, id);
    m.symbolCount = maxId + 1;
    m.strips = math.strips;
    m.windowRows = math.rows;
    m.lines = math.lines;
    for (auto& line : m.lines) line.resize(m.strips.size(), -1);
    for (const PayLine& row : math.payTableFull) {
        PayoutRow r;
        for (int i = 0; i < PayoutRow::maxLength; ++i)
            r.line[i] = i < static_cast<int>(row.line.size()) ? row.line[i] : -1;
        r.pay = row.pay;
        r.freeSpins = row.freeSpins;
        r.payMult = row.payMult;
        r.freeSpinsMult = row.freeSpinsMult;
        m.payTable.push_back(r);
    }
    m.useScatter = math.useScatter;
    m.scatter_id = math.scatter_id;
    m.expandingWild = math.expandingWild;
    m.wild_id = math.wild_id;
    for (const ScatterPay& s : math.scatterPayTable)
        m.scatterPayTable.push_back({s.scattersCount, s.pay, s.freeSpins, s.payMult, s.freeSpinsMult});
    return m;
}

void PayoutTotals::Merge(const PayoutTotals& o) {
    combinations += o.combinations;
    lines = std::max(lines, o.lines);
    wins += o.wins;
    sumLinePay += o.sumLinePay;
    sumScatterPay += o.sumScatterPay;
    hits += o.hits;
    coinHits += o.coinHits;
    freeSpinHits += o.freeSpinHits;
    sumCoins += o.sumCoins;
    wideMoments = wideMoments || o.wideMoments;
    sumCoins2 = Add128(sumCoins2, o.sumCoins2);
    sumFreeSpins += o.sumFreeSpins;
    sumFreeSpins2 = Add128(sumFreeSpins2, o.sumFreeSpins2);
    sumCoinsFreeSpins = Add128(sumCoinsFreeSpins, o.sumCoinsFreeSpins);
    sumLineCoins += o.sumLineCoins;
    sumScatterCoins += o.sumScatterCoins;
    maxCoins = std::max(maxCoins, o.maxCoins);
    maxFreeSpins = std::max(maxFreeSpins, o.maxFreeSpins);
    for (const auto& [k, v] : o.coinDistribution) coinDistribution[k] += v;
    for (const auto& [k, v] : o.freeSpinDistribution) freeSpinDistribution[k] += v;
    if (rowHits.size() < o.rowHits.size()) {
        rowHits.resize(o.rowHits.size(), 0);
        rowCoins.resize(o.rowHits.size(), 0);
    }
    for (std::size_t i = 0; i < o.rowHits.size(); ++i) {
        rowHits[i] += o.rowHits[i];
        rowCoins[i] += o.rowCoins[i];
    }
    if (scatterRowHits.size() < o.scatterRowHits.size()) {
        scatterRowHits.resize(o.scatterRowHits.size(), 0);
        scatterRowCoins.resize(o.scatterRowHits.size(), 0);
    }
    for (std::size_t i = 0; i < o.scatterRowHits.size(); ++i) {
        scatterRowHits[i] += o.scatterRowHits[i];
        scatterRowCoins[i] += o.scatterRowCoins[i];
    }
}

// The hot loop's accumulator: flat counters for small amounts and a bare count of windows that give
// nothing, folded into PayoutTotals at the end. Padded so that the threads' copies share no cache line.
struct alignas(64) PayoutCalculator::Accumulator {
    PayoutTotals t;
    std::uint64_t empty = 0;
    std::vector<std::uint64_t> coinsSmall = std::vector<std::uint64_t>(kDense, 0);
    std::vector<std::uint64_t> spinsSmall = std::vector<std::uint64_t>(kDense, 0);
    // Single windows without a multiplier and with amounts below 2^31, the bulk of the winning ones:
    // their coins are their pays, so a row's coins are its hits times its pay, worked out once in Fold,
    // and the sums of squares cannot run out (each term is below 2^62, at most 2^64 of them).
    struct Plain {
        std::uint64_t windows = 0, wins = 0, hits = 0, coinHits = 0, freeSpinHits = 0;
        __int128 linePay = 0, scatterPay = 0, freeSpins = 0;
        __int128 coins2 = 0, freeSpins2 = 0, coinsFreeSpins = 0;
    } plain;
    std::vector<std::uint64_t> plainRowHits;
    std::vector<std::uint64_t> plainScatterRowHits;
    char pad[64] = {};

    explicit Accumulator(const PayoutMachine& m) {
        t.lines = m.LinesCount();
        t.rowHits.assign(m.payTable.size(), 0);
        t.rowCoins.assign(m.payTable.size(), 0);
        t.scatterRowHits.assign(m.scatterPayTable.size(), 0);
        t.scatterRowCoins.assign(m.scatterPayTable.size(), 0);
        plainRowHits.assign(m.payTable.size(), 0);
        plainScatterRowHits.assign(m.scatterPayTable.size(), 0);
    }

    // `w` identical windows with this outcome.
    void Add(const PayoutSpin& o, const PayoutMachine& m, std::uint64_t w) {
        if (o.winningRows.empty() && o.scatterRow < 0) {
            empty += w;
            return;
        }
        AddOutcome(t, o, m, w, coinsSmall.data(), spinsSmall.data());
    }

    // One window.
    void Add(const PayoutSpin& o, const PayoutMachine& m) {
        if (o.winningRows.empty() && o.scatterRow < 0) {
            ++empty;
            return;
        }
        constexpr std::int64_t kSmall = std::int64_t{1} << 31;
        const bool noMult =
            (o.linePayMult | o.lineFreeSpinsMult | o.scatterPayMult | o.scatterFreeSpinsMult) == 1;
        // Line pays are sums of int pays (below 2^62) and a scatter pay is an int: these cannot wrap.
        const std::int64_t c = o.linePay + o.scatterPay;
        const std::int64_t k = o.lineFreeSpins + o.scatterFreeSpins;
        if (!noMult || c >= kSmall || k >= kSmall) {
            AddOutcome(t, o, m, 1, coinsSmall.data(), spinsSmall.data());
            return;
        }
        ++plain.windows;
        plain.wins += (o.linePay > 0) | (o.scatterPay > 0) | (o.lineFreeSpins >= 1);
        plain.hits += (c > 0) | (k > 0);
        plain.coinHits += c > 0;
        plain.freeSpinHits += k > 0;
        plain.linePay += o.linePay;
        plain.scatterPay += o.scatterPay;
        plain.freeSpins += k;
        plain.coins2 += c * c;
        plain.freeSpins2 += k * k;
        plain.coinsFreeSpins += c * k;
        if (c > t.maxCoins) t.maxCoins = c;
        if (k > t.maxFreeSpins) t.maxFreeSpins = k;
        if (c < kDense)
            ++coinsSmall[static_cast<std::size_t>(c)];
        else
            ++t.coinDistribution[c];
        if (k < kDense)
            ++spinsSmall[static_cast<std::size_t>(k)];
        else
            ++t.freeSpinDistribution[k];
        for (int r : o.winningRows) ++plainRowHits[r];
        if (o.scatterRow >= 0) ++plainScatterRowHits[o.scatterRow];
    }

    PayoutTotals Fold(const PayoutMachine& m) {
        t.combinations += empty + plain.windows;
        coinsSmall[0] += empty;
        spinsSmall[0] += empty;
        empty = 0;
        t.wins += plain.wins;
        t.hits += plain.hits;
        t.coinHits += plain.coinHits;
        t.freeSpinHits += plain.freeSpinHits;
        t.sumLinePay += plain.linePay;
        t.sumLineCoins += plain.linePay;
        t.sumScatterPay += plain.scatterPay;
        t.sumScatterCoins += plain.scatterPay;
        t.sumCoins += plain.linePay + plain.scatterPay;
        t.sumFreeSpins += plain.freeSpins;
        // Past the largest value the wide sums stay there, whichever way their terms are grouped.
        t.sumCoins2 = Add128(t.sumCoins2, plain.coins2);
        t.sumFreeSpins2 = Add128(t.sumFreeSpins2, plain.freeSpins2);
        t.sumCoinsFreeSpins = Add128(t.sumCoinsFreeSpins, plain.coinsFreeSpins);
        plain = {};
        for (std::size_t r = 0; r < plainRowHits.size(); ++r) {
            t.rowHits[r] += plainRowHits[r];
            t.rowCoins[r] += static_cast<__int128>(plainRowHits[r]) * m.payTable[r].pay;
            plainRowHits[r] = 0;
        }
        for (std::size_t r = 0; r < plainScatterRowHits.size(); ++r) {
            t.scatterRowHits[r] += plainScatterRowHits[r];
            t.scatterRowCoins[r] += static_cast<__int128>(plainScatterRowHits[r]) * m.scatterPayTable[r].pay;
            plainScatterRowHits[r] = 0;
        }
        for (std::int64_t v = 0; v < kDense; ++v) {
            if (coinsSmall[v]) t.coinDistribution[v] += coinsSmall[v];
            if (spinsSmall[v]) t.freeSpinDistribution[v] += spinsSmall[v];
        }
        return std::move(t);
    }
};

// The state of one thread's walk over the combinations that share a first-reel position.
struct PayoutCalculator::Walk {
    Accumulator* acc = nullptr;
    PayoutSpin* o = nullptr;
    std::vector<int> p;
    // [d * lines + l]: lookup index of line l after reels 0..d.
    std::vector<std::int64_t> partial;
    // [d]: the lines that can still win after reels 0..d, and how many.
    std::vector<int> alive;
    std::vector<int> aliveCount;
    std::vector<int> scat;
};

PayoutFigures PayoutFigures::From(const PayoutTotals& t) {
    PayoutFigures f;
    if (t.combinations == 0) return f;
    const long double n = static_cast<long double>(t.combinations);
    const long double lines = t.lines;
    const long double linePart = t.lines > 0 ? static_cast<long double>(t.sumLinePay) / lines : 0;
    f.payoutPercent = static_cast<double>((linePart + static_cast<long double>(t.sumScatterPay)) / n * 100);

    const long double ec = static_cast<long double>(t.sumCoins) / n;
    const long double ek = static_cast<long double>(t.sumFreeSpins) / n;
    f.expectedCoins = static_cast<double>(ec);
    f.expectedFreeSpins = static_cast<double>(ek);
    f.hitFrequency = static_cast<double>(t.hits / n);
    f.coinHitFrequency = static_cast<double>(t.coinHits / n);
    f.freeSpinHitFrequency = static_cast<double>(t.freeSpinHits / n);
    f.maxCoins = t.maxCoins;
    if (t.lines <= 0) return f;
    f.maxWinTimesBet = static_cast<double>(t.maxCoins / lines);
    f.baseLineRtpPercent = static_cast<double>(static_cast<long double>(t.sumLineCoins) / n / lines * 100);
    f.baseScatterRtpPercent =
        static_cast<double>(static_cast<long double>(t.sumScatterCoins) / n / lines * 100);
    // Free spins play the same math at no cost: a paid spin is worth E[C] plus E[K] more spins, each worth
    // the same again, so E[T] = E[C] / (1 - E[K]); at E[K] >= 1 the free spins never end on average.
    f.freeSpinsBounded = ek < 1;
    if (!f.freeSpinsBounded) return f;
    const long double mu = ec / (1 - ek);
    f.playRtpPercent = static_cast<double>(mu / lines * 100);
    f.freeGamesRtpPercent = f.playRtpPercent - f.baseLineRtpPercent - f.baseScatterRtpPercent;
    if (t.sumCoins2 == kMax128 || t.sumFreeSpins2 == kMax128 || t.sumCoinsFreeSpins == kMax128) {
        f.spreadKnown = false;
        return f;
    }
    // The paid spin's total T = C + sum of K independent copies of T.
    const long double ec2 = static_cast<long double>(t.sumCoins2) / n;
    const long double ek2 = static_cast<long double>(t.sumFreeSpins2) / n;
    const long double eck = static_cast<long double>(t.sumCoinsFreeSpins) / n;
    const long double et2 = (ec2 + 2 * mu * eck + (ek2 - ek) * mu * mu) / (1 - ek);
    const long double var = std::max<long double>(0, et2 - mu * mu);
    f.stdDevPerSpin = static_cast<double>(std::sqrt(var) / lines);
    const double z = 1.959963984540054;
    f.spinsForOnePercent = std::ceil(std::pow(z * f.stdDevPerSpin / 0.01, 2));
    return f;
}

PayoutCalculator::PayoutCalculator(PayoutMachine machine) : machine_(std::move(machine)) {
    error_ = machine_.Validate();
    if (!error_.empty()) return;
    const int reels = machine_.ReelsCount();
    const int lines = machine_.LinesCount();
    base_ = machine_.symbolCount + 1;

    lineCode_.assign(reels, {});
    scatterCount_.assign(reels, {});
    for (int r = 0; r < reels; ++r) {
        const auto& strip = machine_.strips[r];
        const int n = static_cast<int>(strip.size());
        const int rows = machine_.windowRows[r];
        lineCode_[r].assign(static_cast<std::size_t>(n) * lines, machine_.symbolCount);
        scatterCount_[r].assign(n, 0);
        std::vector<int> column(rows);
        for (int p = 0; p < n; ++p) {
            bool wild = false;
            for (int k = 0; k < rows; ++k) {
                column[k] = strip[(p + rows - 1 - k) % n];
                wild = wild || column[k] == machine_.wild_id;
            }
            if (machine_.expandingWild && wild) std::fill(column.begin(), column.end(), machine_.wild_id);
            int scatters = 0;
            for (int k = 0; k < rows; ++k) scatters += column[k] == machine_.scatter_id ? 1 : 0;
            scatterCount_[r][p] = scatters;
            for (int l = 0; l < lines; ++l) {
                const int row = machine_.lines[l][r];
                lineCode_[r][static_cast<std::size_t>(p) * lines + l] =
                    row >= 0 ? column[row] : machine_.symbolCount;
            }
        }
    }
    int maxScatters = 0;
    for (int rows : machine_.windowRows) maxScatters += rows;
    scatterRowByCount_.assign(maxScatters + 1, -1);
    if (machine_.useScatter)
        for (int c = 0; c <= maxScatters; ++c)
            scatterRowByCount_[c] = FindScatterRow(machine_.scatterPayTable, c);
    suffixScatters_.assign(reels + 1, {});
    suffixScatters_[reels] = {1};
    for (int r = reels - 1; r >= 0; --r) {
        const auto& next = suffixScatters_[r + 1];
        auto& cur = suffixScatters_[r];
        cur.assign(next.size() + machine_.windowRows[r], 0);
        for (int sc : scatterCount_[r])
            for (std::size_t c = 0; c < next.size(); ++c) cur[c + sc] += next[c];
    }
    BuildLookup();

    stopMagic_.assign(reels, 0);
    stripLength_.assign(reels, 0);
    for (int r = 0; r < reels; ++r) {
        const std::uint64_t n = machine_.strips[r].size();
        stripLength_[r] = static_cast<std::uint32_t>(std::min<std::uint64_t>(n, UINT32_MAX));
        // A one-position strip keeps 0, read as "nothing to split off".
        if (n > 1 && n <= UINT32_MAX) stopMagic_[r] = UINT64_MAX / n + 1;
    }
    if (!useLookup_) return;
    // One lane past the lines carries the column's scatters: they add up over the reels as the keys do.
    keyStride_ = (lines + 1 + 7) / 8 * 8;
    keyPart_.assign(reels, {});
    std::int32_t place = 1;
    for (int r = reels - 1; r >= 0; --r) {
        const int n = static_cast<int>(machine_.strips[r].size());
        auto& part = keyPart_[r];
        part.assign(static_cast<std::size_t>(n) * keyStride_, 0);
        for (int p = 0; p < n; ++p)
            for (int l = 0; l < lines; ++l)
                part[static_cast<std::size_t>(p) * keyStride_ + l] =
                    lineCode_[r][static_cast<std::size_t>(p) * lines + l] * place;
        for (int p = 0; p < n; ++p)
            part[static_cast<std::size_t>(p) * keyStride_ + lines] = scatterCount_[r][p];
        // The lookup holds at most 2^24 entries, so every key and place fits in 32 bits.
        place *= base_;
    }
}

void PayoutCalculator::BuildLookup() {
    const int reels = machine_.ReelsCount();
    useLookup_ = false;
    if (reels > PayoutRow::maxLength) return;  // every row holds five entries: such lines never win
    std::uint64_t size = 1;
    for (int r = 0; r < reels; ++r) {
        size *= static_cast<std::uint64_t>(base_);
        if (size > kMaxLookup) return;
    }
    useLookup_ = true;
    lookup_.assign(size, 0);
    const auto& table = machine_.payTable;
    // Rows are laid into every tuple they match, in table order, with the same replacement rule as the
    // line search; a row touches only its own tuples, which is far less than testing every row per tuple.
    std::vector<int> digit(reels, 0);
    for (std::size_t ri = 0; ri < table.size(); ++ri) {
        const auto& row = table[ri];
        bool possible = true;
        std::vector<int> freeReels;
        for (int r = 0; r < reels; ++r) {
            const int id = row.line[r];
            if (id == -1)
                freeReels.push_back(r);
            else if (id < 0 || id >= machine_.symbolCount)
                possible = false;
        }
        if (!possible) continue;
        for (int r = 0; r < reels; ++r) digit[r] = row.line[r] == -1 ? 0 : row.line[r];
        while (true) {
            std::uint64_t idx = 0;
            for (int r = 0; r < reels; ++r) idx = idx * base_ + digit[r];
            const std::uint16_t cur = lookup_[idx];
            if (cur == 0 || row.pay > table[cur - 1].pay || row.freeSpins > table[cur - 1].freeSpins)
                lookup_[idx] = static_cast<std::uint16_t>(ri + 1);
            int f = static_cast<int>(freeReels.size()) - 1;
            while (f >= 0) {
                if (++digit[freeReels[f]] < base_) break;
                digit[freeReels[f]] = 0;
                --f;
            }
            if (f < 0) break;
        }
    }
    // A line whose first reels already rule out every row is dropped from the deeper loops.
    alive_.assign(reels, {});
    for (int d = reels - 2; d >= 0; --d) {
        std::uint64_t n = 1;
        for (int r = 0; r <= d; ++r) n *= base_;
        alive_[d].assign(n, 0);
        for (std::uint64_t prefix = 0; prefix < n; ++prefix) {
            bool any = false;
            for (int c = 0; c < base_ && !any; ++c) {
                const std::uint64_t child = prefix * base_ + c;
                any = d == reels - 2 ? lookup_[child] != 0 : alive_[d + 1][child] != 0;
            }
            alive_[d][prefix] = any ? 1 : 0;
        }
    }
}

int PayoutCalculator::FindBestRow(const std::vector<PayoutRow>& table, const int* ids, int count) {
    if (count > PayoutRow::maxLength) return -1;
    int best = -1;
    for (std::size_t ri = 0; ri < table.size(); ++ri) {
        const auto& row = table[ri];
        bool match = true;
        for (int r = 0; r < count && match; ++r) match = row.line[r] == -1 || row.line[r] == ids[r];
        if (!match) continue;
        if (best < 0 || row.pay > table[best].pay || row.freeSpins > table[best].freeSpins)
            best = static_cast<int>(ri);
    }
    return best;
}

int PayoutCalculator::FindScatterRow(const std::vector<PayoutScatterRow>& table, int count) {
    int found = -1;
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].scattersCount > 0 && table[i].scattersCount == count) found = static_cast<int>(i);
    return found;
}

std::vector<int> PayoutCalculator::DecodeCombination(std::uint64_t k) const {
    const int reels = machine_.ReelsCount();
    std::vector<int> stops(reels, 0);
    for (int r = reels - 1; r >= 0; --r) {
        const std::uint64_t n = machine_.strips[r].size();
        stops[r] = static_cast<int>(k % n);
        k /= n;
    }
    return stops;
}

void PayoutCalculator::ResetLines(PayoutSpin& o) {
    o.linePay = o.lineFreeSpins = 0;
    o.linePayMult = o.lineFreeSpinsMult = 1;
    o.winningLines = 0;
    o.winningRows.clear();
}

[[gnu::always_inline]] inline void PayoutCalculator::AddLineWin(PayoutSpin& o, int r) const {
    const auto& row = machine_.payTable[r];
    // Pays and free spins are int and never negative (Validate), so even a sum over every line of the
    // tallest window stays far inside 64 bits; only the products of multipliers can run out.
    o.linePay += row.pay;
    o.lineFreeSpins += row.freeSpins;
    if (row.payMult > 1) o.linePayMult = CoinMath::Mul(o.linePayMult, row.payMult);
    if (row.freeSpinsMult > 1) o.lineFreeSpinsMult = CoinMath::Mul(o.lineFreeSpinsMult, row.freeSpinsMult);
    ++o.winningLines;
    o.winningRows.push_back(r);
}

void PayoutCalculator::SetScatter(PayoutSpin& o, int scatters) const {
    o.scatterCount = scatters;
    o.scatterRow = scatterRowByCount_[scatters];
    if (o.scatterRow >= 0) {
        const auto& s = machine_.scatterPayTable[o.scatterRow];
        o.scatterPay = s.pay;
        o.scatterFreeSpins = s.freeSpins;
        o.scatterPayMult = Mult(s.payMult);
        o.scatterFreeSpinsMult = Mult(s.freeSpinsMult);
    } else {
        o.scatterPay = o.scatterFreeSpins = 0;
        o.scatterPayMult = o.scatterFreeSpinsMult = 1;
    }
}

void PayoutCalculator::Score(PayoutSpin& o, const std::int64_t* idx, const int* lineList, int listed,
                             const int* stops, int scatters, bool perLine) const {
    const int lines = machine_.LinesCount();
    const int reels = machine_.ReelsCount();
    const auto& table = machine_.payTable;
    ResetLines(o);
    if (perLine) o.lineRows.assign(lines, -1);
    int ids[PayoutRow::maxLength];
    const int count = lineList ? listed : lines;
    for (int li = 0; li < count; ++li) {
        const int l = lineList ? lineList[li] : li;
        int r;
        if (useLookup_) {
            r = static_cast<int>(lookup_[idx[l]]) - 1;
        } else if (reels > PayoutRow::maxLength) {
            r = -1;
        } else {
            for (int d = 0; d < reels; ++d) {
                const int code = lineCode_[d][static_cast<std::size_t>(stops[d]) * lines + l];
                ids[d] = code == machine_.symbolCount ? -1 : code;
            }
            r = FindBestRow(table, ids, reels);
        }
        if (r < 0) continue;
        AddLineWin(o, r);
        if (perLine) o.lineRows[l] = r;
    }
    SetScatter(o, scatters);
}

void PayoutCalculator::Evaluate(const std::vector<int>& stops, PayoutSpin& o, bool perLine) const {
    const int reels = machine_.ReelsCount();
    const int lines = machine_.LinesCount();
    std::vector<int> p(reels);
    for (int r = 0; r < reels; ++r) {
        const int n = static_cast<int>(machine_.strips[r].size());
        const int s = r < static_cast<int>(stops.size()) ? stops[r] : 0;
        p[r] = ((s % n) + n) % n;
    }
    o.idx.assign(lines, 0);
    int scatters = 0;
    for (int r = 0; r < reels; ++r) {
        scatters += scatterCount_[r][p[r]];
        if (useLookup_)
            for (int l = 0; l < lines; ++l)
                o.idx[l] = o.idx[l] * base_ + lineCode_[r][static_cast<std::size_t>(p[r]) * lines + l];
    }
    Score(o, o.idx.data(), nullptr, 0, p.data(), scatters, perLine);
}

void PayoutCalculator::EvaluateCombination(std::uint64_t k, PayoutSpin& o) const {
    const int reels = machine_.ReelsCount();
    const int lines = machine_.LinesCount();
    o.stops.resize(reels);
    int* p = o.stops.data();
    if (k <= UINT32_MAX) {
        // Most machines have fewer windows than this: the stops then come out of multiplications by the
        // strips' precomputed reciprocals, exact for every 32-bit index, instead of a chain of divisions.
        std::uint32_t k32 = static_cast<std::uint32_t>(k);
        for (int r = reels - 1; r >= 0; --r) {
            const std::uint64_t magic = stopMagic_[r];
            if (magic == 0) {
                p[r] = 0;
                continue;
            }
            const std::uint64_t n = stripLength_[r];
            const std::uint64_t low = magic * k32;
            p[r] = static_cast<int>((static_cast<unsigned __int128>(low) * n) >> 64);
            k32 = static_cast<std::uint32_t>((static_cast<unsigned __int128>(magic) * k32) >> 64);
        }
    } else {
        for (int r = reels - 1; r >= 0; --r) {
            const std::uint64_t n = machine_.strips[r].size();
            p[r] = static_cast<int>(k % n);
            k /= n;
        }
    }
    if (!useLookup_) {
        int scatters = 0;
        for (int r = 0; r < reels; ++r) scatters += scatterCount_[r][p[r]];
        Score(o, nullptr, nullptr, 0, p, scatters, false);
        return;
    }
    // Every line's key is a sum of one precomputed part per reel: a few vector adds over all the lines
    // at once, then one lookup per line. Most windows win on no line; only the others read the rows.
    const std::size_t stride = static_cast<std::size_t>(keyStride_);
    o.keys.resize(stride);
    std::int32_t* key = o.keys.data();
    // The lookup exists only for machines of at most five reels.
    const std::int32_t* part[PayoutRow::maxLength];
    for (int d = 0; d < reels; ++d) part[d] = &keyPart_[d][static_cast<std::size_t>(p[d]) * stride];
    // Eight lines at a time, summed over the reels in registers.
    for (std::size_t c = 0; c < stride; c += 8) {
        std::int32_t sum[8];
        for (int j = 0; j < 8; ++j) sum[j] = part[0][c + j];
        for (int d = 1; d < reels; ++d)
            for (int j = 0; j < 8; ++j) sum[j] += part[d][c + j];
        for (int j = 0; j < 8; ++j) key[c + j] = sum[j];
    }
    const int scatters = key[lines];
    const std::uint16_t* lookup = lookup_.data();
    unsigned any = 0;
    for (int l = 0; l < lines; ++l) any |= lookup[key[l]];
    ResetLines(o);
    if (any)
        for (int l = 0; l < lines; ++l)
            if (const int r = lookup[key[l]]) AddLineWin(o, r - 1);
    SetScatter(o, scatters);
}

PayoutSpin PayoutCalculator::Evaluate(const std::vector<int>& stops) const {
    PayoutSpin o;
    if (!error_.empty()) return o;
    Evaluate(stops, o, true);
    return o;
}

void PayoutCalculator::AddRest(int d, Walk& w) const {
    // No line can win any more: the reels after d only move the scatter count.
    PayoutSpin& o = *w.o;
    o.linePay = o.lineFreeSpins = 0;
    o.linePayMult = o.lineFreeSpinsMult = 1;
    o.winningLines = 0;
    o.winningRows.clear();
    const auto& hist = suffixScatters_[d + 1];
    for (std::size_t c = 0; c < hist.size(); ++c) {
        if (!hist[c]) continue;
        const int total = w.scat[d] + static_cast<int>(c);
        const int sr = scatterRowByCount_[total];
        if (sr < 0) {
            w.acc->empty += hist[c];
            continue;
        }
        const auto& row = machine_.scatterPayTable[sr];
        o.scatterRow = sr;
        o.scatterCount = total;
        o.scatterPay = row.pay;
        o.scatterFreeSpins = row.freeSpins;
        o.scatterPayMult = Mult(row.payMult);
        o.scatterFreeSpinsMult = Mult(row.freeSpinsMult);
        w.acc->Add(o, machine_, hist[c]);
    }
}

void PayoutCalculator::Descend(int d, Walk& w) const {
    const int reels = machine_.ReelsCount();
    const int lines = machine_.LinesCount();
    const int n = static_cast<int>(machine_.strips[d].size());
    const int* prevAlive = d > 0 ? &w.alive[static_cast<std::size_t>(d - 1) * lines] : nullptr;
    const int prevCount = d > 0 ? w.aliveCount[d - 1] : lines;
    const std::int64_t* prev = d > 0 ? &w.partial[static_cast<std::size_t>(d - 1) * lines] : nullptr;
    std::int64_t* out = &w.partial[static_cast<std::size_t>(d) * lines];
    int* outAlive = &w.alive[static_cast<std::size_t>(d) * lines];
    const bool last = d == reels - 1;
    const std::uint8_t* aliveAt = !last && useLookup_ ? alive_[d].data() : nullptr;
    const int first = d == 0 ? w.p[0] : 0;
    const int end = d == 0 ? w.p[0] + 1 : n;
    for (int pos = first; pos < end; ++pos) {
        w.p[d] = pos;
        const int* code = &lineCode_[d][static_cast<std::size_t>(pos) * lines];
        w.scat[d] = (d > 0 ? w.scat[d - 1] : 0) + scatterCount_[d][pos];
        int count = 0;
        for (int li = 0; li < prevCount; ++li) {
            const int l = prevAlive ? prevAlive[li] : li;
            const std::int64_t idx = (prev ? prev[l] * base_ : 0) + code[l];
            out[l] = idx;
            // Counted rather than branched on: which lines survive is as random as the window.
            outAlive[count] = l;
            count += (last || !useLookup_) ? 1 : aliveAt[idx];
        }
        w.aliveCount[d] = count;
        if (last) {
            Score(*w.o, out, outAlive, count, w.p.data(), w.scat[d], false);
            w.acc->Add(*w.o, machine_);
        } else if (count == 0) {
            AddRest(d, w);
        } else {
            Descend(d + 1, w);
        }
    }
}

void PayoutCalculator::ExhaustiveRange(int firstPos, Accumulator& acc, PayoutSpin& o) const {
    const int reels = machine_.ReelsCount();
    const int lines = machine_.LinesCount();
    Walk w;
    w.acc = &acc;
    w.o = &o;
    w.p.assign(reels, 0);
    w.p[0] = firstPos;
    w.partial.assign(static_cast<std::size_t>(reels) * lines, 0);
    w.alive.assign(static_cast<std::size_t>(reels) * lines, 0);
    w.aliveCount.assign(reels, 0);
    w.scat.assign(reels, 0);
    Descend(0, w);
}

PayoutTotals PayoutCalculator::Exhaustive(int threads, const PayoutProgress& progress) const {
    if (!error_.empty()) return {};
    const int first = static_cast<int>(machine_.strips[0].size());
    if (threads <= 0) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    threads = std::clamp(threads, 1, first);

    std::atomic<int> next{0};
    std::atomic<int> done{0};
    // Each thread allocates its own accumulator, so that no two threads write near each other.
    std::vector<std::unique_ptr<Accumulator>> accs(threads);
    auto work = [&](int w) {
        auto acc = std::make_unique<Accumulator>(machine_);
        PayoutSpin o;
        o.winningRows.reserve(machine_.LinesCount());
        for (int p0 = next.fetch_add(1); p0 < first; p0 = next.fetch_add(1)) {
            ExhaustiveRange(p0, *acc, o);
            done.fetch_add(1);
        }
        accs[w] = std::move(acc);
    };
    if (threads == 1 && !progress.onProgress) {
        work(0);
    } else {
        std::vector<std::thread> pool;
        for (int w = 0; w < threads; ++w) pool.emplace_back(work, w);
        if (progress.onProgress) {
            // Short naps so that a small machine is not held up by the reporting interval.
            auto last = std::chrono::steady_clock::now();
            progress.onProgress(0.0);
            while (done.load() < first) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                const auto now = std::chrono::steady_clock::now();
                if (std::chrono::duration<double>(now - last).count() >= progress.intervalSeconds) {
                    progress.onProgress(static_cast<double>(done.load()) / first);
                    last = now;
                }
            }
            progress.onProgress(1.0);
        }
        for (auto& t : pool) t.join();
    }
    PayoutTotals total = accs[0]->Fold(machine_);
    for (int w = 1; w < threads; ++w) total.Merge(accs[w]->Fold(machine_));
    return total;
}

std::uint64_t DrawCombination(std::uint64_t combinations) {
    if (combinations <= 1) return 0;
    if (combinations <= static_cast<std::uint64_t>(INT_MAX))
        return static_cast<std::uint64_t>(Random::Range(0, static_cast<int>(combinations)));
    return Random::NextU64() % combinations;
}

void DrawCombinations(std::uint64_t combinations, std::uint64_t* out, std::size_t count) {
    if (combinations <= 1) {
        std::fill(out, out + count, 0);
    } else if (combinations <= static_cast<std::uint64_t>(INT_MAX)) {
        int drawn[256];
        for (std::size_t done = 0; done < count;) {
            const std::size_t part = std::min(count - done, std::size(drawn));
            Random::FillRange(0, static_cast<int>(combinations), drawn, part);
            for (std::size_t i = 0; i < part; ++i) out[done + i] = static_cast<std::uint64_t>(drawn[i]);
            done += part;
        }
    } else {
        Random::FillU64(out, count);
        for (std::size_t i = 0; i < count; ++i) out[i] %= combinations;
    }
}

namespace {

// A 128-bit sum fed from a 64-bit one: most amounts are small, so the wide add is paid once per
// overflow of the narrow sum rather than once per round.
struct WideSum {
    __int128& total;
    std::uint64_t pending = 0;
    explicit WideSum(__int128& t) : total(t) {}
    ~WideSum() { Flush(); }
    void Add(std::int64_t v) {
        // Amounts are never negative: they saturate. The narrow sum keeps what it wrapped to, and the
        // wide one takes the carry.
        if (__builtin_add_overflow(pending, static_cast<std::uint64_t>(v), &pending))
            total += static_cast<__int128>(1) << 64;
    }
    void Flush() {
        total += pending;
        pending = 0;
    }
};

// CascadeStats for whole amounts: a cascade's total is summed exactly in 128 bits, and only the
// cascades that bring something reach the long double sums.
struct WholeCascades {
    std::uint64_t count = 0;
    unsigned __int128 current = 0;
    bool open = false;
    long double sum = 0, sum2 = 0;
    void StartCascade() {
        Close();
        open = true;
    }
    void Close() {
        if (!open) return;
        ++count;
        open = false;
        if (current == 0) return;
        // The narrow conversion is a single instruction, the 128-bit one a library call.
        const long double v = current <= UINT64_MAX
                                  ? static_cast<long double>(static_cast<std::uint64_t>(current))
                                  : static_cast<long double>(current);
        sum += v;
        sum2 += v * v;
        current = 0;
    }
    CascadeStats Stats(long double scale) {
        Close();
        CascadeStats s;
        s.count = count;
        s.sum = sum;
        s.sum2 = sum2;
        s.scale = scale;
        return s;
    }
};

}  // namespace

void CascadeStats::StartCascade() {
    Close();
    open = true;
    current = 0;
}

void CascadeStats::Close() {
    if (!open) return;
    ++count;
    sum += current;
    sum2 += current * current;
    current = 0;
    open = false;
}

void CascadeStats::Interval(double& mean, double& low, double& high) const {
    mean = low = high = 0;
    if (count == 0) return;
    const long double m = sum / count;
    mean = low = high = static_cast<double>(m * scale);
    if (count < 2) return;
    const long double var = std::max<long double>(0, (sum2 - sum * m) / (count - 1));
    const long double half = 1.959963984540054L * std::sqrt(var / count);
    low = static_cast<double>((m - half) * scale);
    high = static_cast<double>((m + half) * scale);
}

SampleReport SamplePayout(const PayoutCalculator& calc, std::uint64_t rounds, std::uint64_t seed,
                          const PayoutProgress& progress) {
    SampleReport rep;
    rep.rounds = rounds;
    rep.lines = calc.Machine().LinesCount();
    if (!calc.Error().empty()) return rep;
    // The draws come from the engine's generator, as in the game; a tool without a running game
    // samples on an engine of its own.
    std::optional<Engine> own;
    if (!Engine::Exists()) own.emplace();
    Random::InitState(seed);
    const std::uint64_t n = calc.Machine().Combinations();
    const long double lines = rep.lines > 0 ? rep.lines : 1;
    // Cascades are summed in whole units of 1 / lines of the total bet, and scaled once at the end: no
    // division per round.
    WholeCascades analysis, play;
    const std::int64_t lineCount = rep.lines > 0 ? rep.lines : 1;
    std::int64_t pendingAnalysis = 0, pendingPlay = 0;
    PayoutSpin o;
    auto lastReport = std::chrono::steady_clock::now();
    o.winningRows.reserve(calc.Machine().LinesCount());
    constexpr std::size_t kBatch = 512;
    std::vector<std::uint64_t> drawn(kBatch);
    {
        WideSum sumLinePay(rep.sumLinePay), sumScatterPay(rep.sumScatterPay), sumCoins(rep.sumCoins);
        for (std::uint64_t i = 0; i < rounds;) {
            const std::size_t batch = static_cast<std::size_t>(std::min<std::uint64_t>(kBatch, rounds - i));
            DrawCombinations(n, drawn.data(), batch);
            for (std::size_t j = 0; j < batch; ++j, ++i) {
                calc.EvaluateCombination(drawn[j], o);
                // The analysis keeps only line free spins and no multipliers, in units of the total bet.
                if (pendingAnalysis == 0) {
                    ++rep.paidRounds;
                    analysis.StartCascade();
                } else {
                    --pendingAnalysis;
                }
                sumLinePay.Add(o.linePay);
                sumScatterPay.Add(o.scatterPay);
                const std::int64_t a = CoinMath::Add(o.linePay, CoinMath::Mul(o.scatterPay, lineCount));
                analysis.current += static_cast<std::uint64_t>(a);
                if (o.linePay > 0 || o.scatterPay > 0 || o.lineFreeSpins >= 1) ++rep.wins;
                pendingAnalysis = CoinMath::Add(pendingAnalysis, o.lineFreeSpins);

                if (pendingPlay == 0) {
                    ++rep.playPaidRounds;
                    play.StartCascade();
                } else {
                    --pendingPlay;
                }
                // Without multipliers the spin's amounts are plain sums of int pays: no saturation to
                // check.
                const bool plain =
                    (o.linePayMult | o.scatterPayMult | o.lineFreeSpinsMult | o.scatterFreeSpinsMult) == 1;
                const std::int64_t c = plain ? o.linePay + o.scatterPay : o.Coins();
                const std::int64_t k = plain ? o.lineFreeSpins + o.scatterFreeSpins : o.FreeSpins();
                sumCoins.Add(c);
                play.current += static_cast<std::uint64_t>(c);
                if (c > 0 || k > 0) ++rep.hits;
                if (k != 0) pendingPlay = CoinMath::Add(pendingPlay, k);
            }
            if (progress.onProgress) {
                const auto now = std::chrono::steady_clock::now();
                if (std::chrono::duration<double>(now - lastReport).count() >= progress.intervalSeconds) {
                    progress.onProgress(static_cast<double>(i) / rounds);
                    lastReport = now;
                }
            }
        }
    }
    if (progress.onProgress) progress.onProgress(1.0);
    const CascadeStats analysisStats = analysis.Stats(1 / lines);
    const CascadeStats playStats = play.Stats(1 / lines);
    if (rep.paidRounds > 0)
        rep.payoutPercent = static_cast<double>(
            (static_cast<long double>(rep.sumLinePay) / lines + static_cast<long double>(rep.sumScatterPay)) /
            rep.paidRounds * 100);
    if (rep.playPaidRounds > 0)
        rep.playRtpPercent =
            static_cast<double>(static_cast<long double>(rep.sumCoins) / lines / rep.playPaidRounds * 100);
    double mean = 0;
    analysisStats.Interval(mean, rep.payoutCiLow, rep.payoutCiHigh);
    rep.payoutCiLow *= 100;
    rep.payoutCiHigh *= 100;
    playStats.Interval(mean, rep.playCiLow, rep.playCiHigh);
    rep.playCiLow *= 100;
    rep.playCiHigh *= 100;
    return rep;
}

}  // namespace Norq
