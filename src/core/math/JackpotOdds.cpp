#include "core/math/JackpotOdds.h"

#include <algorithm>
#include <functional>

#include "core/math/SpinResolver.h"

namespace Norq {

namespace {
// Work beyond this many state updates leaves the odds unknown rather than stalling the tool.
constexpr std::uint64_t kWorkBudget = 400'000'000;

// Ways to stop the reels with exactly `need` of every symbol of `set` in the window (a count beyond need
// is a dead end), over the product of the strip lengths.
__int128 JointWays(const SlotMath& math, const std::vector<int>& set, int need, std::uint64_t& work) {
    const int k = static_cast<int>(set.size());
    const std::size_t base = static_cast<std::size_t>(need) + 1;
    std::size_t states = 1;
    for (int i = 0; i < k; ++i) states *= base;
    std::vector<__int128> ways(states, 0), next(states, 0);
    ways[0] = 1;
    std::vector<int> counts(static_cast<std::size_t>(k));
    for (int reel = 0; reel < math.ReelsCount(); ++reel) {
        const auto& strip = math.strips[reel];
        const int n = static_cast<int>(strip.size()), rows = std::max(math.rows[reel], 0);
        std::fill(next.begin(), next.end(), 0);
        for (int p = 0; p < n; ++p) {
            // The window's cells of a reel at p are strip positions p .. p + rows - 1 (any order).
            std::fill(counts.begin(), counts.end(), 0);
            for (int c = 0; c < rows; ++c) {
                const int id = strip[static_cast<std::size_t>((p + c) % n)];
                for (int s = 0; s < k; ++s) counts[s] += id == set[s];
            }
            std::size_t shift = 0, mult = 1;
            bool fits = true;
            for (int s = 0; s < k; ++s) {
                if (counts[s] > need) fits = false;
                shift += static_cast<std::size_t>(counts[s]) * mult;
                mult *= base;
            }
            if (!fits) continue;
            work += states;
            if (work > kWorkBudget) return -1;
            for (std::size_t st = 0; st < states; ++st) {
                if (ways[st] == 0) continue;
                // Adding digit by digit; a digit past need drops the state.
                std::size_t a = st, b = shift, out = 0, m = 1;
                bool ok = true;
                for (int s = 0; s < k; ++s) {
                    const std::size_t d = a % base + b % base;
                    if (d > static_cast<std::size_t>(need)) {
                        ok = false;
                        break;
                    }
                    out += d * m;
                    a /= base;
                    b /= base;
                    m *= base;
                }
                if (ok) next[out] += ways[st];
            }
        }
        ways.swap(next);
    }
    return ways[states - 1];
}
}  // namespace

double JackpotOdds::HitProbability(const SlotMath& math, const JackpotRule& rule, bool& known) {
    known = true;
    const int need = std::max(rule.symbolsCount, 1);
    long double total = 1;
    int cells = 0;
    for (int reel = 0; reel < math.ReelsCount(); ++reel) {
        if (math.strips[reel].empty()) return 0;
        total *= static_cast<long double>(math.strips[reel].size());
        cells += std::max(math.rows[reel], 0);
    }
    if (math.ReelsCount() == 0 || need > cells) return 0;
    std::uint64_t work = 0;
    if (rule.symbolId >= 0) {
        const __int128 w = JointWays(math, {rule.symbolId}, need, work);
        if (w < 0) known = false;
        return w < 0 ? 0 : static_cast<double>(static_cast<long double>(w) / total);
    }
    // Any symbol: P(union of "exactly need of s") by inclusion and exclusion over sets of symbols; a set
    // that cannot happen ends its branch, as no larger set can happen either.
    std::vector<int> ids;
    for (const auto& strip : math.strips)
        for (int id : strip)
            if (id >= 0 && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    const int maxSet = cells / need;
    __int128 sum = 0;
    std::vector<int> set;
    std::function<bool(std::size_t)> extend = [&](std::size_t from) {
        for (std::size_t i = from; i < ids.size(); ++i) {
            set.push_back(ids[i]);
            const __int128 w = JointWays(math, set, need, work);
            if (w < 0) return false;
            if (w > 0) {
                sum += set.size() % 2 == 1 ? w : -w;
                if (static_cast<int>(set.size()) < maxSet && !extend(i + 1)) return false;
            }
            set.pop_back();
        }
        return true;
    };
    if (!extend(0)) {
        known = false;
        return 0;
    }
    return static_cast<double>(static_cast<long double>(sum) / total);
}

std::vector<JackpotFigures> JackpotOdds::Figures(const SlotMath& math, std::int64_t totalBet,
                                                 double spinsPerPaidSpin) {
    std::vector<JackpotFigures> out;
    for (const JackpotRule& rule : math.jackpots) {
        JackpotFigures f;
        f.name = rule.name;
        f.growthPerSpin = rule.GrowthPerSpin();
        f.hitProbability = HitProbability(math, rule, f.known);
        if (f.known && f.hitProbability > 0) {
            // The spins between two wins are geometric with mean 1 / p, and the winning spin grows the
            // amount before it is paid.
            f.meanSpinsBetweenHits = 1 / f.hitProbability;
            f.expectedAmountAtHit = static_cast<double>(std::max<std::int64_t>(rule.startAmount, 0)) +
                                    static_cast<double>(f.growthPerSpin) * f.meanSpinsBetweenHits;
            f.expectedCoinsPerSpin = f.hitProbability * f.expectedAmountAtHit;
            if (totalBet > 0)
                f.returnPercent =
                    100.0 * f.expectedCoinsPerSpin * spinsPerPaidSpin / static_cast<double>(totalBet);
        }
        out.push_back(std::move(f));
    }
    return out;
}

}  // namespace Norq
