/*
 * Turns reel stops, or a ready window, into a spin's wins, coins, free spins and jackpot hits.
 * FromDefinition gathers the machine's data, and the SpinResolver constructor prepares the line
 * rows, the scatter rows and, if it stays small enough, a table from symbol combinations to pay
 * rows. Resolve builds the window and expands wilds before ResolveLines scores it; ResolveWindow
 * joins at the expansion step. Resolving leaves the resolver unchanged and keeps its working
 * buffers in the caller's SpinOutcome, so passing the same outcome again reuses its memory.
 */
#include "core/math/SpinResolver.h"

#include <algorithm>
#include <numeric>

#include "core/math/LinePaths.h"

namespace Norq {

namespace {
// A line's id on a reel where it has no cell: it matches only "any".
constexpr int kNoCell = -2;
// Keys of a full lookup beyond this many are left to the paytable index (some 16 MB of table).
constexpr std::int64_t kMaxLookup = std::int64_t{1} << 22;
}  // namespace

SlotMath SlotMath::FromDefinition(const MachineDefinition& def) {
    SlotMath m;
    for (const auto& reel : def.reels) {
        m.strips.push_back(reel.symbOrder);
        m.rows.push_back(reel.rows);
    }
    std::vector<PayLine> rows = def.payTable;
    m.payTableFull = PayLine::BuildFullPaytable(rows, def.GetWildRules());
    m.scatterPayTable = def.scatterPayTable;
    m.useScatter = def.useScatter;
    m.scatter_id = def.scatter_id;
    m.lines = def.createAllPossibleLines ? AllPossibleLines(m.rows) : def.lines;
    m.useLineBetMultiplier = def.useLineBetMultiplier;
    m.useLineBetFreeSpinMultiplier = def.useLineBetFreeSpinMultiplier;
    m.symbolCount = static_cast<int>(def.slotIcons.size());
    m.jackpots = def.jackPots;
    m.expandingWild = def.useWild && def.wildFeature.expanding;
    m.wild_id = def.wild_id;
    return m;
}

std::vector<std::vector<int>> SlotMath::AllPossibleLines(const std::vector<int>& rows) {
    std::vector<std::vector<int>> lines;
    for (const auto& combo : LinePaths::CreateRCCombos(rows)) {
        std::vector<int> line;
        // Combo digits count rows from 1 and lines count them from 0, so the combo {1, 3, 2}
        // becomes the line {0, 2, 1}.
        for (int digit : combo) line.push_back(digit - 1);
        lines.push_back(std::move(line));
    }
    return lines;
}

// Everything derived from math_ is computed once here, so a change to the math needs a new
// resolver. BuildLookup comes last because it needs symbols_.
SpinResolver::SpinResolver(SlotMath math) : math_(std::move(math)) {
    allLines_.resize(math_.lines.size());
    std::iota(allLines_.begin(), allLines_.end(), 0);
    index_.Sync(math_.payTableFull);
    const int reels = math_.ReelsCount();

    // The highest id is taken from the icons, the strips and the paytable together, so that each
    // id in use gets its own digit in a lookup key. With 8 icons and an id 9 on a strip, symbols_
    // is 10, and the code 10 is left for "no cell".
    int maxId = math_.symbolCount - 1;
    for (const auto& strip : math_.strips)
        for (int id : strip) maxId = std::max(maxId, id);
    for (const PayLine& row : math_.payTableFull)
        for (int id : row.line) maxId = std::max(maxId, id);
    symbols_ = std::max(maxId + 1, 0);

    for (int r : math_.rows) maxRows_ = std::max(maxRows_, r);
    // One flat block of reels entries per line. A line that is too short, or that names a row the
    // reel does not show, gets -1 there: on three reels of 3 rows, {0, 3} becomes {0, -1, -1}.
    lineRows_.assign(static_cast<std::size_t>(math_.LinesCount()) * reels, -1);
    for (int l = 0; l < math_.LinesCount(); ++l) {
        const auto& line = math_.lines[l];
        for (int i = 0; i < reels; ++i) {
            const int row = i < static_cast<int>(line.size()) ? line[i] : -1;
            lineRows_[static_cast<std::size_t>(l) * reels + i] = row >= 0 && row < math_.rows[i] ? row : -1;
        }
    }

    // The sum of all rows is the largest scatter count a window of this shape can hold, so the
    // table has one slot for each count from 0 up to it.
    int maxScatters = 0;
    for (int r : math_.rows) maxScatters += std::max(r, 0);
    scatterRowByCount_.assign(static_cast<std::size_t>(maxScatters) + 1, -1);
    for (int c = 0; c <= maxScatters; ++c) {
        for (int r = 0; r < static_cast<int>(math_.scatterPayTable.size()); ++r) {
            const ScatterPay& row = math_.scatterPayTable[r];
            // When two rows ask for the same count, the later one overwrites the earlier.
            // ScatterRow's own scan follows the same rule.
            if (row.scattersCount > 0 && row.scattersCount == c) scatterRowByCount_[c] = r;
        }
    }
    BuildLookup();
}

// Builds a table that gives the best pay row for a whole symbol combination with one read. If the
// table would be too large, lookup_ stays empty, which tells BestRow and ResolveLines to search
// through index_ instead.
void SpinResolver::BuildLookup() {
    const int reels = math_.ReelsCount();
    lookup_.clear();
    weight_.assign(reels, 0);
    if (reels == 0 || reels > PayLine::maxLength) return;
    const std::int64_t base = symbols_ + 1;
    std::int64_t size = 1;
    // A key is a number in base symbols_ + 1 with the last reel as its lowest digit. With 9
    // symbols and 3 reels the weights are 100, 10 and 1 and the size is 1000. Testing the size
    // after each step keeps the weights within 32 bits.
    for (int i = reels - 1; i >= 0; --i) {
        weight_[i] = static_cast<std::int32_t>(size);
        size *= base;
        if (size > kMaxLookup) {
            weight_.assign(reels, 0);
            return;
        }
    }
    // An entry holds the row index plus one, so that 0 can mean that no row matches.
    lookup_.assign(static_cast<std::size_t>(size), 0);
    const auto& table = math_.payTableFull;
    // Each row is laid into every key it matches, in table order, with the line search's replacement
    // rule: far less work than testing every row for every key.
    std::vector<int> digit(reels, 0), freeReels;
    for (std::size_t ri = 0; ri < table.size(); ++ri) {
        const PayLine& row = table[ri];
        if (static_cast<int>(row.line.size()) < reels) continue;
        bool possible = true;
        freeReels.clear();
        for (int i = 0; i < reels; ++i) {
            const int id = row.line[i];
            // An "any" position runs through every digit, including the one for "no cell", so a
            // line without a cell on that reel can still win.
            if (id == -1) {
                freeReels.push_back(i);
                digit[i] = 0;
            } else if (id < 0 || id >= symbols_) {
                possible = false;
            } else {
                digit[i] = id;
            }
        }
        if (!possible) continue;
        // Counts through the free reels like an odometer. In base 10 the row {3, 3, any} is
        // written to keys 330 to 339; a row without free reels is written to a single key.
        while (true) {
            std::int64_t key = 0;
            for (int i = 0; i < reels; ++i) key += static_cast<std::int64_t>(digit[i]) * weight_[i];
            std::int32_t& cur = lookup_[static_cast<std::size_t>(key)];
            // A later row takes over if either its pay or its free spins are higher, so 50 coins
            // with 5 free spins replaces 100 coins with none. On equal values the earlier row
            // stays, which makes table order matter.
            if (cur == 0 || row.pay > table[cur - 1].pay || row.freeSpins > table[cur - 1].freeSpins)
                cur = static_cast<std::int32_t>(ri + 1);
            int f = static_cast<int>(freeReels.size()) - 1;
            // The last free reel turns fastest; one that passes its highest digit returns to 0 and
            // carries to the free reel before it. When the first one carries too, f drops to -1
            // and the row is done.
            while (f >= 0) {
                if (++digit[freeReels[f]] < base) break;
                digit[freeReels[f]] = 0;
                --f;
            }
            if (f < 0) break;
        }
    }
}

std::vector<std::vector<int>> SpinResolver::Window(std::span<const int> stops) const {
    std::vector<std::vector<int>> w;
    WindowInto(stops, w);
    return w;
}

void SpinResolver::WindowInto(std::span<const int> stops, std::vector<std::vector<int>>& window) const {
    const int reels = math_.ReelsCount();
    window.resize(reels);
    for (int i = 0; i < reels; ++i) {
        const auto& strip = math_.strips[i];
        const int n = static_cast<int>(strip.size());
        const int rows = std::max(math_.rows[i], 0);
        auto& col = window[i];
        col.resize(rows);
        if (n == 0) {
            std::fill(col.begin(), col.end(), kNoCell);
            continue;
        }
        // The double remainder brings negative stops into range: -1 on a strip of 20 becomes 19. A
        // reel without a stop uses 0.
        const int p = i < static_cast<int>(stops.size()) ? ((stops[i] % n) + n) % n : 0;
        // The bottom row shows the stop itself; the rows above follow up the strip.
        int at = static_cast<int>((static_cast<long long>(p) + rows - 1) % n);
        // The column is filled from the top while the strip is read backwards. With 5 symbols,
        // stop 3 and 3 rows, it shows strip positions 0, 4 and 3. The wrap also covers a window
        // taller than the strip.
        for (int k = 0; k < rows; ++k) {
            col[k] = strip[at];
            at = at == 0 ? n - 1 : at - 1;
        }
    }
}

int SpinResolver::BestRow(const int* ids) const {
    const int reels = math_.ReelsCount();
    if (lookup_.empty()) return index_.FindBestRow(math_.payTableFull, ids, reels);
    std::int64_t key = 0;
    for (int i = 0; i < reels; ++i) {
        // Ids outside the known range share the code symbols_, so they match only "any" positions.
        const int code = ids[i] >= 0 && ids[i] < symbols_ ? ids[i] : symbols_;
        key += static_cast<std::int64_t>(code) * weight_[i];
    }
    return lookup_[static_cast<std::size_t>(key)] - 1;
}

int SpinResolver::ScatterRow(int count) const {
    if (count >= 0 && count < static_cast<int>(scatterRowByCount_.size())) return scatterRowByCount_[count];
    // Reached when a window handed in by the caller has more scatters than the configured rows
    // could show; the table is then searched directly.
    int hit = -1;
    for (int r = 0; r < static_cast<int>(math_.scatterPayTable.size()); ++r) {
        const ScatterPay& row = math_.scatterPayTable[r];
        if (row.scattersCount > 0 && row.scattersCount == count) hit = r;
    }
    return hit;
}

SpinOutcome SpinResolver::Resolve(std::span<const int> stops, std::span<const int> selectedLines,
                                  std::int64_t lineBet, std::int64_t betMultiplier) const {
    SpinOutcome out;
    Resolve(stops, selectedLines, lineBet, betMultiplier, out);
    return out;
}

void SpinResolver::Resolve(std::span<const int> stops, std::span<const int> selectedLines,
                           std::int64_t lineBet, std::int64_t betMultiplier, SpinOutcome& out) const {
    out.stops.assign(stops.begin(), stops.end());
    WindowInto(stops, out.window);
    ExpandWilds(out.window, out.wildReels);
    // The list is recognised by its address, not its contents. An equal list stored elsewhere
    // gives the same result but goes through the selection marks.
    const bool all = selectedLines.data() == allLines_.data() && selectedLines.size() == allLines_.size();
    ResolveLines(out.window, selectedLines, all, lineBet, betMultiplier, out);
}

SpinOutcome SpinResolver::ResolveAllLines(std::span<const int> stops, std::int64_t lineBet,
                                          std::int64_t betMultiplier) const {
    SpinOutcome out;
    ResolveAllLines(stops, lineBet, betMultiplier, out);
    return out;
}

void SpinResolver::ResolveAllLines(std::span<const int> stops, std::int64_t lineBet,
                                   std::int64_t betMultiplier, SpinOutcome& out) const {
    Resolve(stops, allLines_, lineBet, betMultiplier, out);
}

// Scores a window that the caller already has. The caller's window is not changed: wilds are
// expanded in a scratch copy, and out.stops and out.window are not filled from it.
void SpinResolver::ResolveWindow(const std::vector<std::vector<int>>& window,
                                 std::span<const int> selectedLines, std::int64_t lineBet,
                                 std::int64_t betMultiplier, SpinOutcome& out) const {
    const bool all = selectedLines.data() == allLines_.data() && selectedLines.size() == allLines_.size();
    if (!math_.expandingWild) {
        out.wildReels.clear();
        ResolveLines(window, selectedLines, all, lineBet, betMultiplier, out);
        return;
    }
    auto& expanded = out.scratch.expanded;
    expanded.resize(window.size());
    for (std::size_t i = 0; i < window.size(); ++i) expanded[i].assign(window[i].begin(), window[i].end());
    ExpandWilds(expanded, out.wildReels);
    ResolveLines(expanded, selectedLines, all, lineBet, betMultiplier, out);
}

// One wild turns its whole reel wild. This happens before any scoring, so a scatter or jackpot
// symbol on that reel is covered and no longer counts.
void SpinResolver::ExpandWilds(std::vector<std::vector<int>>& window, std::vector<int>& wildReels) const {
    wildReels.clear();
    if (!math_.expandingWild) return;
    for (std::size_t i = 0; i < window.size(); ++i) {
        auto& col = window[i];
        if (std::find(col.begin(), col.end(), math_.wild_id) == col.end()) continue;
        std::fill(col.begin(), col.end(), math_.wild_id);
        wildReels.push_back(static_cast<int>(i));
    }
}

// Scores lines, scatters and jackpots on a window whose wilds are already expanded. Every result
// field it uses is reset first, because out may still hold the previous spin.
void SpinResolver::ResolveLines(const std::vector<std::vector<int>>& window,
                                std::span<const int> selectedLines, bool all, std::int64_t lineBet,
                                std::int64_t betMultiplier, SpinOutcome& out) const {
    using namespace CoinMath;
    const int reels = math_.ReelsCount();
    const int lines = math_.LinesCount();
    // The window may have fewer columns than the machine has reels; the reels beyond it count as
    // having no cell.
    const int shown = std::min(reels, static_cast<int>(window.size()));
    SpinOutcome::Scratch& sc = out.scratch;

    // Last spin's records go back to the pool with their buffers, so that the next wins reuse them.
    for (LineWin& w : out.lineWins) sc.spareLineWins.push_back(std::move(w));
    out.lineWins.clear();
    if (out.scatterWin) {
        sc.spareScatterWin = std::move(out.scatterWin);
        // Moving from an optional leaves it engaged, so it has to be reset or the old win would
        // still be reported.
        out.scatterWin.reset();
    }
    out.lineBet = Clamp(lineBet);
    out.betMultiplier = Multiplier(betMultiplier);
    out.selectedLines = 0;
    out.linePay = out.lineFreeSpins = 0;
    out.payMultiplier = out.freeSpinsMultiplier = 1;
    out.linePayMultiplier = out.lineFreeSpinsMultiplier = 1;
    out.jackpotCoins = 0;

    const bool fast = !lookup_.empty();
    const int stride = maxRows_ + 1;
    if (fast) {
        // Every cell's share of a key, and in the last slot of each reel the share of "no cell".
        sc.cellKeys.resize(static_cast<std::size_t>(reels) * stride);
        for (int i = 0; i < reels; ++i) {
            std::int32_t* keys = &sc.cellKeys[static_cast<std::size_t>(i) * stride];
            const int cells = i < shown ? static_cast<int>(window[i].size()) : 0;
            for (int k = 0; k < maxRows_; ++k) {
                const int id = k < cells ? window[i][k] : kNoCell;
                // With 9 symbols and weight 100, symbol 7 contributes 700 and an unknown id 900.
                // Lines that share a cell then reuse the product and only add.
                keys[k] = (id >= 0 && id < symbols_ ? id : symbols_) * weight_[i];
            }
            keys[maxRows_] = symbols_ * weight_[i];
        }
    } else {
        sc.ids.resize(static_cast<std::size_t>(std::max(reels, 1)));
    }
    // Marking the lines makes a repeated one count once and drops numbers out of range. Wins come
    // out in line order, whatever the order of the selection.
    if (!all) {
        sc.selected.assign(static_cast<std::size_t>(lines), 0);
        for (int l : selectedLines)
            if (l >= 0 && l < lines) sc.selected[l] = 1;
    }

    for (int l = 0; l < lines; ++l) {
        if (!all && !sc.selected[l]) continue;
        // Counted before the win test, because losing lines are part of the total bet too.
        ++out.selectedLines;
        const int* rowOf = &lineRows_[static_cast<std::size_t>(l) * reels];
        int best;
        if (fast) {
            std::int64_t key = 0;
            for (int i = 0; i < reels; ++i)
                key +=
                    sc.cellKeys[static_cast<std::size_t>(i) * stride + (rowOf[i] >= 0 ? rowOf[i] : maxRows_)];
            best = lookup_[static_cast<std::size_t>(key)] - 1;
        } else {
            for (int i = 0; i < reels; ++i) {
                const int row = rowOf[i];
                sc.ids[i] = i < shown && row >= 0 && row < static_cast<int>(window[i].size()) ? window[i][row]
                                                                                              : kNoCell;
            }
            best = BestRow(sc.ids.data());
        }
        if (best < 0) continue;
        const PayLine& payRow = math_.payTableFull[best];
        if (sc.spareLineWins.empty()) {
            out.lineWins.emplace_back();
        } else {
            out.lineWins.push_back(std::move(sc.spareLineWins.back()));
            sc.spareLineWins.pop_back();
        }
        LineWin& w = out.lineWins.back();
        w.line = l;
        w.payRow = best;
        w.reels.clear();
        w.cellRows.clear();
        for (int i = 0; i < reels && i < static_cast<int>(payRow.line.size()); ++i) {
            // Only the positions that the pay row names are recorded as winning cells; those
            // marked "any" are left out.
            if (payRow.line[i] == -1) continue;
            w.reels.push_back(i);
            w.cellRows.push_back(rowOf[i]);
        }
        w.pay = Clamp(payRow.pay);
        w.freeSpins = Clamp(payRow.freeSpins);
        w.payMult = Multiplier(payRow.payMult);
        w.freeSpinsMult = Multiplier(payRow.freeSpinsMult);
        out.linePay = Add(out.linePay, w.pay);
        out.lineFreeSpins = Add(out.lineFreeSpins, w.freeSpins);
        // Multipliers of winning lines multiply each other and then apply to the whole sum: pays
        // of 10 and 5, each with a multiplier of 2, give 15 x 4 = 60.
        out.linePayMultiplier = Mul(out.linePayMultiplier, w.payMult);
        out.lineFreeSpinsMultiplier = Mul(out.lineFreeSpinsMultiplier, w.freeSpinsMult);
    }
    out.payMultiplier = out.linePayMultiplier;
    out.freeSpinsMultiplier = out.lineFreeSpinsMultiplier;

    std::int64_t scatterPay = 0, scatterFreeSpins = 0;
    if (math_.useScatter) {
        int count = 0;
        // Scatters count anywhere in the window, whichever lines are selected.
        for (const auto& col : window)
            for (int id : col) count += id == math_.scatter_id;
        const int hit = ScatterRow(count);
        if (hit >= 0) {
            const ScatterPay& row = math_.scatterPayTable[hit];
            out.scatterWin = std::move(sc.spareScatterWin);
            // The pool holds a scatter win only if an earlier one was put back; otherwise a new
            // one is created.
            if (!out.scatterWin) out.scatterWin.emplace();
            sc.spareScatterWin.reset();
            ScatterWin& s = *out.scatterWin;
            s.scatterRow = hit;
            s.count = count;
            s.reels.clear();
            s.cellRows.clear();
            for (int i = 0; i < shown; ++i)
                for (int k = 0; k < static_cast<int>(window[i].size()); ++k)
                    if (window[i][k] == math_.scatter_id) {
                        s.reels.push_back(i);
                        s.cellRows.push_back(k);
                    }
            s.pay = Clamp(row.pay);
            s.freeSpins = Clamp(row.freeSpins);
            s.payMult = Multiplier(row.payMult);
            s.freeSpinsMult = Multiplier(row.freeSpinsMult);
            scatterPay = s.pay;
            scatterFreeSpins = s.freeSpins;
            // The scatter multiplier joins the shared one, so it raises the line coins as well.
            out.payMultiplier = Mul(out.payMultiplier, s.payMult);
            out.freeSpinsMultiplier = Mul(out.freeSpinsMultiplier, s.freeSpinsMult);
        }
    }

    // Without the flag, a pay is worth its table value whatever the line bet; free spins have
    // their own flag.
    const std::int64_t coinBet = math_.useLineBetMultiplier ? out.lineBet : 1;
    const std::int64_t spinBet = math_.useLineBetFreeSpinMultiplier ? out.lineBet : 1;
    out.lineCoins = Mul(Mul(out.linePay, out.payMultiplier), coinBet);
    out.scatterCoins = Mul(Mul(scatterPay, out.payMultiplier), coinBet);
    // With a line pay of 15, a scatter pay of 10, a multiplier of 2 and a coin bet of 5, the line
    // part is 150, the scatter part 100 and the total 250.
    out.coins = Mul(Mul(Add(out.linePay, scatterPay), out.payMultiplier), coinBet);
    out.freeSpins = Mul(Mul(Add(out.lineFreeSpins, scatterFreeSpins), out.freeSpinsMultiplier), spinBet);
    // The bet multiplier raises only the stake, not the coins: 5 per line on 20 lines with a
    // multiplier of 2 costs 200.
    out.totalBet = Mul(Mul(out.lineBet, out.selectedLines), out.betMultiplier);

    // Hits are recorded without an amount; jackpotCoins keeps the 0 set above.
    out.jackpotHits.clear();
    for (int j = 0; j < static_cast<int>(math_.jackpots.size()); ++j) {
        const int id = math_.jackpots[j].Find(window, sc.jackpotCounts);
        if (id < 0) continue;
        JackpotHit& hit = out.jackpotHits.emplace_back();
        hit.jackpot = j;
        hit.symbolId = id;
        // Lists every cell that shows the jackpot's symbol, on or off the selected lines.
        for (int i = 0; i < shown; ++i)
            for (int k = 0; k < static_cast<int>(window[i].size()); ++k)
                if (window[i][k] == id) {
                    hit.reels.push_back(i);
                    hit.cellRows.push_back(k);
                }
    }
}

}  // namespace Norq
