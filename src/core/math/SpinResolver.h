#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "util/CoinMath.h"
#include "core/math/JackpotRule.h"
#include "core/math/MachineFile.h"
#include "core/math/PayLine.h"
#include "core/math/ScatterPay.h"

namespace Norq {

// A machine's math as the resolver sees it: plain data, built once per machine, shared by the game,
// the designer tool, the benchmarks and the tests.
struct SlotMath {
    // Symbol ids in strip order, one strip per reel.
    std::vector<std::vector<int>> strips;
    // Window rows of every reel.
    std::vector<int> rows;
    // The designer's rows clamped to the reel count, each followed by its wild variants.
    std::vector<PayLine> payTableFull;
    std::vector<ScatterPay> scatterPayTable;
    bool useScatter = false;
    int scatter_id = 0;
    // Paylines in their number order: the window row (0 = top) on every reel, -1 where a line has
    // no cell on that reel (such a reel matches only "any").
    std::vector<std::vector<int>> lines;
    bool useLineBetMultiplier = true;
    bool useLineBetFreeSpinMultiplier = true;
    // Number of symbols the machine has; 0 when not known (the resolver then takes it from the ids it
    // finds in the strips and the paytable).
    int symbolCount = 0;
    // The machine's progressive jackpots, in the order the game lists them.
    std::vector<JackpotRule> jackpots;
    // Every reel that shows the wild turns into a column of wilds before the window pays.
    bool expandingWild = false;
    int wild_id = 0;

    static SlotMath FromDefinition(const MachineDefinition& def);
    // Every path through the window that takes one row of each reel with rows, the last reel running
    // fastest: the lines of a ways machine.
    static std::vector<std::vector<int>> AllPossibleLines(const std::vector<int>& rows);

    int ReelsCount() const { return static_cast<int>(strips.size()); }
    int LinesCount() const { return static_cast<int>(lines.size()); }
};

// One winning payline.
struct LineWin {
    int line = -1;    // index into SlotMath::lines
    int payRow = -1;  // index into SlotMath::payTableFull
    // The cells the row names (its entries that are not "any"), in reel order: reel and window row.
    std::vector<int> reels;
    std::vector<int> cellRows;
    std::int64_t pay = 0;
    std::int64_t freeSpins = 0;
    std::int64_t payMult = 1;
    std::int64_t freeSpinsMult = 1;
};

struct ScatterWin {
    int scatterRow = -1;  // index into SlotMath::scatterPayTable
    int count = 0;
    // Every scatter cell, reel by reel, top row first: reel and window row.
    std::vector<int> reels;
    std::vector<int> cellRows;
    std::int64_t pay = 0;
    std::int64_t freeSpins = 0;
    std::int64_t payMult = 1;
    std::int64_t freeSpinsMult = 1;
};

// Everything one spin decides. Pays and free spins of rows count in units of one line bet; the
// totals below carry the line bet and the whole-spin multipliers.
struct SpinOutcome {
    std::vector<int> stops;
    // window[reel][row], row 0 = top: the window that pays, wild columns already expanded.
    std::vector<std::vector<int>> window;
    // The reels turned into wild columns, left to right (empty without the expanding wild).
    std::vector<int> wildReels;
    std::vector<LineWin> lineWins;
    std::optional<ScatterWin> scatterWin;

    std::int64_t lineBet = 0;
    std::int64_t betMultiplier = 1;
    int selectedLines = 0;
    // line bet x selected lines x bet multiplier.
    std::int64_t totalBet = 0;

    // Sums of the winning rows, in line-bet units.
    std::int64_t linePay = 0;
    std::int64_t lineFreeSpins = 0;
    // Product of every winning row's multiplier (lines and scatters), 0 and 1 counted as 1.
    std::int64_t payMultiplier = 1;
    std::int64_t freeSpinsMultiplier = 1;
    // The same products over the winning lines alone.
    std::int64_t linePayMultiplier = 1;
    std::int64_t lineFreeSpinsMultiplier = 1;

    // Coins of the lines alone and of the scatters alone, multipliers and line bet applied.
    std::int64_t lineCoins = 0;
    std::int64_t scatterCoins = 0;
    // (line pays + scatter pay) x pay multiplier, x line bet when the machine says so.
    std::int64_t coins = 0;
    // (line free spins + scatter free spins) x free-spin multiplier, x line bet when the machine says so.
    std::int64_t freeSpins = 0;
    // Jackpots the window wins, in the order of SlotMath::jackpots.
    std::vector<JackpotHit> jackpotHits;
    // Paid by jackpots in the same spin; the resolver leaves it at 0, as the amounts are the game's.
    std::int64_t jackpotCoins = 0;

    int WinningLines() const { return static_cast<int>(lineWins.size()); }
    bool HasLineWin() const { return !lineWins.empty(); }
    bool HasScatterWin() const { return scatterWin.has_value(); }
    bool AnyWin() const { return HasLineWin() || HasScatterWin() || jackpotCoins > 0; }
    // Every coin the spin pays.
    std::int64_t TotalWin() const { return CoinMath::Add(coins, jackpotCoins); }

    // Working space of the resolver, kept between calls so that a reused outcome allocates nothing once
    // it has seen its largest spin. Not part of the result.
    struct Scratch {
        std::vector<std::int32_t> cellKeys;
        std::vector<std::uint8_t> selected;
        std::vector<int> ids;
        std::vector<int> jackpotCounts;
        std::vector<LineWin> spareLineWins;
        std::optional<ScatterWin> spareScatterWin;
        std::vector<std::vector<int>> expanded;
    };
    Scratch scratch;
};

// The one place where a spin's outcome is worked out. Pure: the same inputs always give the same
// outcome, and a resolver may be shared by threads.
class SpinResolver {
public:
    explicit SpinResolver(SlotMath math);

    const SlotMath& Math() const { return math_; }

    // The window that the stops show: cell k (0 = top) of a reel resting at p holds strip position
    // (p + rows - 1 - k) mod n.
    std::vector<std::vector<int>> Window(std::span<const int> stops) const;
    void WindowInto(std::span<const int> stops, std::vector<std::vector<int>>& window) const;

    // The outcome of the stops for the selected lines (indexes into the math's lines, any order).
    SpinOutcome Resolve(std::span<const int> stops, std::span<const int> selectedLines, std::int64_t lineBet,
                        std::int64_t betMultiplier = 1) const;
    // The same into a reused outcome: the form for loops, which allocates nothing once warm.
    void Resolve(std::span<const int> stops, std::span<const int> selectedLines, std::int64_t lineBet,
                 std::int64_t betMultiplier, SpinOutcome& out) const;
    // Every line selected.
    SpinOutcome ResolveAllLines(std::span<const int> stops, std::int64_t lineBet,
                                std::int64_t betMultiplier = 1) const;
    void ResolveAllLines(std::span<const int> stops, std::int64_t lineBet, std::int64_t betMultiplier,
                         SpinOutcome& out) const;
    // The same over a given window (for features that change the window before it pays); `out` keeps
    // its buffers between calls. out.stops and out.window are left as they are; the expanding wild
    // still applies to the given window.
    void ResolveWindow(const std::vector<std::vector<int>>& window, std::span<const int> selectedLines,
                       std::int64_t lineBet, std::int64_t betMultiplier, SpinOutcome& out) const;

    // The best row of the full paytable for the ids of one line (one per reel), or -1. A later row
    // replaces the chosen one when it pays more coins or more free spins.
    int BestRow(const int* ids) const;
    // Index of the scatter row for this many scatters, or -1: the last row with exactly that count.
    int ScatterRow(int count) const;

    // Every line index, in order.
    const std::vector<int>& AllLines() const { return allLines_; }

    // Turns every reel of the window that shows the wild into a column of wilds (when the machine
    // expands wilds) and lists those reels.
    void ExpandWilds(std::vector<std::vector<int>>& window, std::vector<int>& wildReels) const;

private:
    void BuildLookup();
    void ResolveLines(const std::vector<std::vector<int>>& window, std::span<const int> selectedLines,
                      bool all, std::int64_t lineBet, std::int64_t betMultiplier, SpinOutcome& out) const;

    SlotMath math_;
    std::vector<int> allLines_;
    PaytableIndex index_;
    // A line's ids are coded per reel: the symbol id, or `symbols_` for anything else (no cell, an id
    // no row can name). The key of a line is those codes in base symbols_ + 1, first reel first.
    int symbols_ = 0;
    // weight_[reel]: the place value of the reel's code in a key.
    std::vector<std::int32_t> weight_;
    // Best row + 1 for every key, 0 for none; empty when the table would be too large, and then the
    // paytable index searches the rows.
    std::vector<std::int32_t> lookup_;
    // [line * reels + reel]: the window row the line takes on the reel, -1 for none.
    std::vector<int> lineRows_;
    int maxRows_ = 0;
    // scatterRowByCount_[count]: the scatter row that pays for that many scatters, -1 for none.
    std::vector<int> scatterRowByCount_;
};

}  // namespace Norq
