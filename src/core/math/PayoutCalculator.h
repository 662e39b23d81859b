#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "util/CoinMath.h"

namespace Norq {

struct SlotMath;

// A machine's math as plain arrays, so that its return can be computed without a scene: the designer
// tool, the benchmarks and the tests all feed the same engine.
struct PayoutRow {
    static constexpr int maxLength = 5;
    // Symbol id per reel, -1 = any.
    std::array<int, maxLength> line{-1, -1, -1, -1, -1};
    int pay = 0;
    int freeSpins = 0;
    int payMult = 1;
    int freeSpinsMult = 1;
};

struct PayoutScatterRow {
    int scattersCount = 3;
    int pay = 0;
    int freeSpins = 0;
    int payMult = 1;
    int freeSpinsMult = 1;
};

struct PayoutMachine {
    // Number of symbols: every strip id lies in [0, symbolCount).
    int symbolCount = 0;
    // The reel strips, left to right.
    std::vector<std::vector<int>> strips;
    // Window rows per reel; a reel resting at p shows strip position (p + rows - 1 - k) in row k (0 = top).
    std::vector<int> windowRows;
    // One row index per reel for every line (0 = top row); -1 = the line does not cross that reel.
    std::vector<std::vector<int>> lines;
    // The full paytable (designer rows with their wild variants), in evaluation order.
    std::vector<PayoutRow> payTable;
    bool useScatter = false;
    int scatter_id = 0;
    std::vector<PayoutScatterRow> scatterPayTable;
    // Every reel that shows a wild turns into a column of wilds before the evaluation.
    bool expandingWild = false;
    int wild_id = 0;

    int ReelsCount() const { return static_cast<int>(strips.size()); }
    int LinesCount() const { return static_cast<int>(lines.size()); }
    // Product of the strip lengths; saturates at UINT64_MAX.
    std::uint64_t Combinations() const;
    // Empty when the machine can be evaluated, else the first fault found.
    std::string Validate() const;

    // The counting engine's arrays of a machine's math: the one place where the two meet.
    static PayoutMachine FromMath(const SlotMath& math);
};

// What one window gives, in the two accountings the designer sees.
struct PayoutSpin {
    // Sum of the winning lines' pays and free spins, products of their multipliers (0 and 1 count as 1).
    std::int64_t linePay = 0;
    std::int64_t lineFreeSpins = 0;
    std::int64_t linePayMult = 1;
    std::int64_t lineFreeSpinsMult = 1;
    int winningLines = 0;
    // The scatter row won, -1 for none.
    int scatterRow = -1;
    int scatterCount = 0;
    std::int64_t scatterPay = 0;
    std::int64_t scatterFreeSpins = 0;
    std::int64_t scatterPayMult = 1;
    std::int64_t scatterFreeSpinsMult = 1;
    // Winning row (index into the full paytable) of every line, -1 for a losing line.
    std::vector<int> lineRows;
    // The rows of the winning lines, in line order.
    std::vector<int> winningRows;
    // Working space of the evaluation.
    std::vector<std::int64_t> idx;
    std::vector<int> stops;
    std::vector<std::int32_t> keys;

    // As the spin cycle pays at a line bet of 1: the multipliers apply to the whole spin. Amounts
    // saturate as every coin amount does.
    std::int64_t PayMult() const { return CoinMath::Mul(linePayMult, scatterPayMult); }
    std::int64_t FreeSpinsMult() const { return CoinMath::Mul(lineFreeSpinsMult, scatterFreeSpinsMult); }
    std::int64_t Coins() const { return CoinMath::Mul(CoinMath::Add(linePay, scatterPay), PayMult()); }
    std::int64_t FreeSpins() const {
        return CoinMath::Mul(CoinMath::Add(lineFreeSpins, scatterFreeSpins), FreeSpinsMult());
    }
    // Coins of the lines alone and of the scatter alone, the spin's multiplier applied.
    std::int64_t LineCoins() const { return CoinMath::Mul(linePay, PayMult()); }
    std::int64_t ScatterCoins() const { return CoinMath::Mul(scatterPay, PayMult()); }
    // The analysis' own accounting: line pays carry every pay multiplier, the scatter pay none.
    std::int64_t AnalysisLinePay() const { return LineCoins(); }
    bool AnalysisWin() const { return AnalysisLinePay() > 0 || scatterPay > 0 || lineFreeSpins >= 1; }
};

// Exact totals over every window combination. Sums are kept as integers so that the engine and the
// combination-list method agree to the last digit.
struct PayoutTotals {
    std::uint64_t combinations = 0;
    int lines = 0;
    // Analysis accounting.
    std::uint64_t wins = 0;
    __int128 sumLinePay = 0;
    __int128 sumScatterPay = 0;
    // Play accounting (line bet 1, every line selected).
    std::uint64_t hits = 0;
    std::uint64_t coinHits = 0;
    std::uint64_t freeSpinHits = 0;
    __int128 sumCoins = 0;
    __int128 sumCoins2 = 0;
    __int128 sumFreeSpins = 0;
    __int128 sumFreeSpins2 = 0;
    __int128 sumCoinsFreeSpins = 0;
    // Some amount reached 2^31: the three sums above are then added with saturation.
    bool wideMoments = false;
    __int128 sumLineCoins = 0;
    __int128 sumScatterCoins = 0;
    std::int64_t maxCoins = 0;
    std::int64_t maxFreeSpins = 0;
    // Number of combinations per coin amount and per free-spin amount.
    std::map<std::int64_t, std::uint64_t> coinDistribution;
    std::map<std::int64_t, std::uint64_t> freeSpinDistribution;
    // Per full-paytable row: line wins by it, and the coins they brought (its pay x the spin's multiplier).
    std::vector<std::uint64_t> rowHits;
    std::vector<__int128> rowCoins;
    std::vector<std::uint64_t> scatterRowHits;
    std::vector<__int128> scatterRowCoins;

    void Merge(const PayoutTotals& other);
    // One more window with this outcome, for engines that walk the windows themselves.
    void Add(const PayoutSpin& o, const PayoutMachine& m);
};

// The figures a designer reads, derived from the totals.
struct PayoutFigures {
    // Line pays per line bet over the lines, plus scatter pays per total bet, per combination (percent).
    double payoutPercent = 0;
    // Expected coins back per coin bet with the free spins played out (percent); valid only when
    // freeSpinsBounded.
    double playRtpPercent = 0;
    bool freeSpinsBounded = true;
    double expectedCoins = 0;      // per spin, line bet 1
    double expectedFreeSpins = 0;  // per spin
    double hitFrequency = 0;       // a spin wins coins or free spins
    double coinHitFrequency = 0;
    double freeSpinHitFrequency = 0;
    double baseLineRtpPercent = 0;     // line pays of the paid spin itself
    double baseScatterRtpPercent = 0;  // scatter pays of the paid spin itself
    double freeGamesRtpPercent = 0;    // everything the won free spins bring
    // Standard deviation of the return (per coin bet) of one paid spin with its free spins played out.
    double stdDevPerSpin = 0;
    // False where the squares of the wins passed the 128-bit sums: the spread is then not known, and
    // stdDevPerSpin and spinsForOnePercent are left at 0.
    bool spreadKnown = true;
    // Paid spins for the return to land within +-1 percentage point of playRtp at 95 % confidence.
    double spinsForOnePercent = 0;
    std::int64_t maxCoins = 0;
    double maxWinTimesBet = 0;

    static PayoutFigures From(const PayoutTotals& t);
};

struct PayoutProgress {
    // Called from the calling thread with the share done, in [0, 1]; may be empty.
    std::function<void(double)> onProgress;
    double intervalSeconds = 0.1;
};

// Exact payout over every window combination, without storing them: nested loops over the reels with
// per-line partial indexes into a pay lookup, split over threads by the first reel's positions.
class PayoutCalculator {
public:
    explicit PayoutCalculator(PayoutMachine machine);

    const PayoutMachine& Machine() const { return machine_; }
    // Empty when the machine is fine (Validate), else why it cannot be evaluated.
    const std::string& Error() const { return error_; }

    // Outcome of the window at these stop positions (taken modulo the strip lengths).
    PayoutSpin Evaluate(const std::vector<int>& stops) const;
    // The same into a reused outcome; perLine also fills lineRows.
    void Evaluate(const std::vector<int>& stops, PayoutSpin& o, bool perLine) const;
    // Combination k (see DecodeCombination) into a reused outcome, without allocating once warm.
    void EvaluateCombination(std::uint64_t k, PayoutSpin& o) const;
    // Every combination; threads <= 0 uses the hardware's count.
    PayoutTotals Exhaustive(int threads = 1, const PayoutProgress& progress = {}) const;

    // The stop positions of combination k, counted with the last reel running fastest.
    std::vector<int> DecodeCombination(std::uint64_t k) const;

    // Index of the row a line with these symbol ids (-1 = no cell) wins by, or -1: rows in order, a later
    // row replaces the chosen one when it pays more coins or more free spins.
    static int FindBestRow(const std::vector<PayoutRow>& table, const int* ids, int count);
    // Index of the scatter row for this count, or -1: the last row with exactly this count.
    static int FindScatterRow(const std::vector<PayoutScatterRow>& table, int count);

private:
    struct Accumulator;
    struct Walk;
    void BuildLookup();
    void ExhaustiveRange(int firstPos, Accumulator& acc, PayoutSpin& o) const;
    void Descend(int d, Walk& w) const;
    void AddRest(int d, Walk& w) const;
    // Scores the listed lines (all lines when `lineList` is null) from their lookup indexes.
    void Score(PayoutSpin& o, const std::int64_t* idx, const int* lineList, int listed, const int* stops,
               int scatters, bool perLine) const;
    static void ResetLines(PayoutSpin& o);
    void AddLineWin(PayoutSpin& o, int row) const;
    void SetScatter(PayoutSpin& o, int scatters) const;

    PayoutMachine machine_;
    std::string error_;
    int base_ = 0;  // symbols + 1: the extra code marks a cell a line does not have
    bool useLookup_ = false;
    // Row + 1 for every tuple of line symbols, 0 for no win.
    std::vector<std::uint16_t> lookup_;
    // [d][prefix of d + 1 codes]: some row can still match a line that starts so.
    std::vector<std::vector<std::uint8_t>> alive_;
    // [k][count]: how many position tuples of reels k.. show that many scatters.
    std::vector<std::vector<std::uint64_t>> suffixScatters_;
    // [reel][position * lines + line]: the code the line sees there; [reel][position]: scatters in the
    // column.
    std::vector<std::vector<int>> lineCode_;
    std::vector<std::vector<int>> scatterCount_;
    std::vector<int> scatterRowByCount_;
    // The sampled rounds' view of the same lookup: [reel][position * keyStride_ + line] is the line's
    // code there already scaled to its reel's place in the key, so that a window's keys are plain sums.
    // The stride pads the lines to whole vectors; past the lines' lanes come the column's scatters, then
    // padding that adds nothing.
    int keyStride_ = 0;
    std::vector<std::vector<std::int32_t>> keyPart_;
    // Per reel, ceil(2^64 / strip length): a combination index is split into stops by multiplications.
    std::vector<std::uint64_t> stopMagic_;
    std::vector<std::uint32_t> stripLength_;
};

// The sampled payout: rounds drawn uniformly over the combinations with the engine's generator, free
// spins used up one round at a time as the analysis has always done, and the play accounting beside it.
struct SampleReport {
    std::uint64_t rounds = 0;
    int lines = 0;
    // Analysis accounting: multipliers not applied, only line free spins are kept.
    std::uint64_t wins = 0;
    std::uint64_t paidRounds = 0;
    __int128 sumLinePay = 0;
    __int128 sumScatterPay = 0;
    double payoutPercent = 0;
    double payoutCiLow = 0, payoutCiHigh = 0;
    // Play accounting: the spin cycle's multipliers and free spins.
    std::uint64_t playPaidRounds = 0;
    std::uint64_t hits = 0;
    __int128 sumCoins = 0;
    double playRtpPercent = 0;
    double playCiLow = 0, playCiHigh = 0;
};

// Rounds drawn with Random after Random::InitState(seed): every round takes one combination index in
// [0, N), the same draws the combination-list method makes.
SampleReport SamplePayout(const PayoutCalculator& calc, std::uint64_t rounds, std::uint64_t seed,
                          const PayoutProgress& progress = {});

// Index of a combination drawn uniformly with the engine's generator.
std::uint64_t DrawCombination(std::uint64_t combinations);
// The next `count` draws of DrawCombination, in order: the same stretch of the stream.
void DrawCombinations(std::uint64_t combinations, std::uint64_t* out, std::size_t count);

// Mean of cascade totals with a 95 % interval: cascades are the independent units of a session (a paid
// round with the free rounds it led to).
struct CascadeStats {
    std::uint64_t count = 0;
    long double sum = 0, sum2 = 0;
    long double current = 0;
    bool open = false;
    // Every value is reported times this (the sums keep the values as they were added).
    long double scale = 1;
    void StartCascade();
    void Add(long double v) { current += v; }
    void Close();
    // Interval of the mean per cascade; [mean, mean] for fewer than two cascades.
    void Interval(double& mean, double& low, double& high) const;
};

}  // namespace Norq
