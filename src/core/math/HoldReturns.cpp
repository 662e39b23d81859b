/*
 * Works out what a machine returns when reels are held, by evaluating every stop combination once
 * and deriving each row from the sums. Worker threads take chunks of combinations from a shared
 * counter and add the coins to their own Sums, by single reel position and, if needed, by pair of
 * positions. After the join the sums are merged, and each number of held reels gets a row with its
 * blind return and, for one or two held reels, the best and worst hold. ToJson and ToMarkdown
 * print these rows.
 */
#include "core/math/HoldReturns.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <thread>

namespace Norq {

namespace {

// Coin sums of every window, by one reel's position and by two reels' positions.
struct Sums {
    // 128 bits, because adding 64-bit coin amounts over a great many windows could pass the 64-bit
    // range.
    __int128 all = 0;
    std::vector<std::vector<__int128>> single;  // [reel][position]
    std::vector<std::vector<__int128>> pair;    // [pair][p1 * n2 + p2]

    // Both sides must have the same shape, which holds because each Sums is a copy of the same
    // fresh() result.
    void Merge(const Sums& o) {
        all += o.all;
        for (std::size_t r = 0; r < single.size(); ++r)
            for (std::size_t p = 0; p < single[r].size(); ++p) single[r][p] += o.single[r][p];
        for (std::size_t q = 0; q < pair.size(); ++q)
            for (std::size_t p = 0; p < pair[q].size(); ++p) pair[q][p] += o.pair[q][p];
    }
};

std::string Percent(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    return buf;
}

}  // namespace

HoldReturns HoldReturns::Compute(const PayoutCalculator& calc, const HoldDefinition& hold, int threads,
                                 const PayoutProgress& progress) {
    HoldReturns out;
    const PayoutMachine& m = calc.Machine();
    const int reels = m.ReelsCount();
    // A calculator with an error, no reels or no lines gives a result without rows.
    if (!calc.Error().empty() || reels == 0 || m.LinesCount() == 0) return out;
    // At least one reel has to spin: five reels allow at most four held.
    const int maxHold = std::clamp(hold.maxHold, 0, reels - 1);
    std::vector<std::pair<int, int>> pairs;
    // The pair tables are the large ones, so they are built only when two reels can be held.
    if (maxHold >= 2)
        for (int a = 0; a < reels; ++a)
            for (int b = a + 1; b < reels; ++b) pairs.emplace_back(a, b);
    const std::uint64_t combos = m.Combinations();

    auto fresh = [&] {
        Sums s;
        s.single.resize(reels);
        for (int r = 0; r < reels; ++r) s.single[r].assign(m.strips[r].size(), 0);
        for (const auto& [a, b] : pairs) s.pair.emplace_back(m.strips[a].size() * m.strips[b].size(), 0);
        return s;
    };
    if (threads <= 0) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const std::uint64_t chunk = 4096;
    // Rounded up so that the last, partly filled chunk counts: 10000 combinations make 3 chunks.
    const std::uint64_t chunks = (combos + chunk - 1) / chunk;
    // No more threads than chunks, and at least one even when there is nothing to count.
    threads = static_cast<int>(std::clamp<std::uint64_t>(threads, 1, std::max<std::uint64_t>(chunks, 1)));
    std::vector<Sums> sums(threads, fresh());
    std::atomic<std::uint64_t> next{0}, done{0};
    auto work = [&](int w) {
        // Each worker writes to its own entry, so the sums need no lock.
        Sums& s = sums[w];
        PayoutSpin o;
        for (std::uint64_t c = next.fetch_add(1); c < chunks; c = next.fetch_add(1)) {
            const std::uint64_t end = std::min(combos, (c + 1) * chunk);
            for (std::uint64_t k = c * chunk; k < end; ++k) {
                calc.EvaluateCombination(k, o);
                const std::int64_t coins = o.Coins();
                if (coins == 0) continue;
                s.all += coins;
                const std::vector<int>& p = o.stops;
                for (int r = 0; r < reels; ++r) s.single[r][p[r]] += coins;
                for (std::size_t q = 0; q < pairs.size(); ++q) {
                    // The pair index runs row by row: stops 2 and 5 with 30 positions on the
                    // second reel give 2 * 30 + 5 = 65.
                    const auto [a, b] = pairs[q];
                    s.pair[q][static_cast<std::size_t>(p[a]) * m.strips[b].size() + p[b]] += coins;
                }
            }
            done.fetch_add(1);
        }
    };
    std::vector<std::thread> pool;
    // Starts at 1, because entry 0 belongs to the calling thread.
    for (int w = 1; w < threads; ++w) pool.emplace_back(work, w);
    // While it reports, the calling thread counts nothing and sums[0] stays zero until the merge.
    // With a single thread there is no one else to count, so it does the work and only the final
    // 1.0 is reported.
    if (progress.onProgress && threads > 1) {
        // The calling thread reports while the others count.
        while (done.load() < chunks) {
            progress.onProgress(static_cast<double>(done.load()) / static_cast<double>(chunks));
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    } else {
        work(0);
    }
    // All workers must have ended before their sums are read.
    for (auto& t : pool) t.join();
    for (int w = 1; w < threads; ++w) sums[0].Merge(sums[w]);
    const Sums& s = sums[0];
    if (progress.onProgress) progress.onProgress(1.0);

    const double lines = m.LinesCount();
    for (int k = 0; k <= maxHold; ++k) {
        HoldReturnRow row;
        row.held = k;
        row.multiplier = hold.Multiplier(k);
        const double bet = lines * row.multiplier;
        // Holding at random positions leaves the mean win unchanged, so only the larger bet lowers
        // the percentage.
        row.blindPercent = 100.0 * static_cast<double>(s.all) / static_cast<double>(combos) / bet;
        auto consider = [&](double mean, std::vector<int> heldReels, std::vector<int> stops) {
            // The mean is in coins per spin: 30 coins on 20 lines with multiplier 2 are 30 / 40,
            // or 75 %.
            const double pct = 100.0 * mean / bet;
            // The first candidate is taken as it is. After that only a strictly better one
            // replaces it, so among equals the lowest reels and stops stay.
            if (!row.extremesKnown || pct > row.bestPercent) {
                row.bestPercent = pct;
                row.bestReels = std::move(heldReels);
                row.bestStops = std::move(stops);
            }
            if (!row.extremesKnown || pct < row.worstPercent) row.worstPercent = pct;
            row.extremesKnown = true;
        };
        if (k == 1) {
            for (int r = 0; r < reels; ++r) {
                const double n = static_cast<double>(m.strips[r].size());
                // A reel fixed at one of its n positions leaves combos / n windows, so the mean is
                // sum * n / combos: a sum of 500 with n = 10 and 1000 combinations gives 5.
                for (std::size_t p = 0; p < s.single[r].size(); ++p)
                    consider(static_cast<double>(s.single[r][p]) * n / static_cast<double>(combos), {r},
                             {static_cast<int>(p)});
            }
        } else if (k == 2) {
            for (std::size_t q = 0; q < pairs.size(); ++q) {
                const auto [a, b] = pairs[q];
                const std::size_t nb = m.strips[b].size();
                const double n = static_cast<double>(m.strips[a].size() * nb);
                // Undoes the pair index: with nb = 30, entry 65 is stops 2 and 5.
                for (std::size_t i = 0; i < s.pair[q].size(); ++i)
                    consider(static_cast<double>(s.pair[q][i]) * n / static_cast<double>(combos), {a, b},
                             {static_cast<int>(i / nb), static_cast<int>(i % nb)});
            }
        }
        // Rows for no held reel or for three and more keep extremesKnown false, as no table was
        // searched for them.
        out.rows_.push_back(std::move(row));
    }
    return out;
}

nlohmann::json HoldReturns::ToJson() const {
    nlohmann::json rows = nlohmann::json::array();
    for (const HoldReturnRow& r : rows_) {
        nlohmann::json j = {
            {"held", r.held}, {"multiplier", r.multiplier}, {"blindReturnPercent", r.blindPercent}};
        if (r.extremesKnown) {
            j["bestReturnPercent"] = r.bestPercent;
            j["worstReturnPercent"] = r.worstPercent;
            nlohmann::json reels = nlohmann::json::array();
            // Reels are numbered from 1 in the output, while stops stay counted from 0.
            for (int reel : r.bestReels) reels.push_back(reel + 1);
            j["bestHold"] = {{"reels", reels}, {"stops", r.bestStops}};
        }
        rows.push_back(std::move(j));
    }
    return rows;
}

std::string HoldReturns::ToMarkdown() const {
    std::ostringstream md;
    md << "\n## Return by held reels\n\n"
       << "Coins of a paid spin per coin bet; a held reel keeps its position and the bet is multiplied. "
          "Held at positions drawn like any stop, the window is that of a plain spin: the return is the "
          "plain return divided by the multiplier. Best and worst: the return while the hold stays on, "
          "for the positions a player who looks first can pick. Free spins cost no bet and are left out.\n\n"
       << "| held reels | bet multiplier | return held blind | best hold | worst hold |\n"
       << "|---|---|---|---|---|\n";
    for (const HoldReturnRow& r : rows_) {
        md << "| " << r.held << " | " << r.multiplier << " | " << Percent(r.blindPercent) << " % | ";
        // Rows without known extremes get dashes, so the table keeps its five columns.
        if (r.extremesKnown) {
            md << Percent(r.bestPercent) << " % (reel";
            for (std::size_t i = 0; i < r.bestReels.size(); ++i)
                md << (i ? ", " : " ") << r.bestReels[i] + 1 << " at " << r.bestStops[i];
            md << ") | " << Percent(r.worstPercent) << " % |\n";
        } else {
            md << "— | — |\n";
        }
    }
    return md.str();
}

}  // namespace Norq
