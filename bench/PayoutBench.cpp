/*
 * Measures how fast payouts are computed, by counting every window of a machine and by sampling
 * random rounds. The machines come from three sources: a generated one, the same machine rewritten
 * as a definition for the designer session, and the machine files of the catalogue. Each benchmark
 * prepares its calculator or session before the timed loop, adds up the windows or rounds reported
 * by each pass, and publishes the total as a rate. The designer benchmarks must create the
 * combination list before they evaluate anything.
 */
#include <benchmark/benchmark.h>

#include "core/math/PayoutCalculator.h"

namespace {

using Norq::PayoutMachine;
using Norq::PayoutRow;

// Five strips of `length` positions, ten symbols (0 = wild, 1 = scatter), 20 lines over three rows, the
// usual three-, four- and five-of-a-kind rows with their wild variants written out.
PayoutMachine BenchMachine(int length) {
    PayoutMachine m;
    m.symbolCount = 10;
    for (int r = 0; r < 5; ++r) {
        std::vector<int> strip(length);
        // Each reel steps through the symbols with its own stride, r + 3, starting at symbol r.
        // Reel 0 reads 0, 3, 6, 9, 2 and so on. A stride sharing a factor with 10 reaches only
        // some symbols: reel 2 alternates 2 and 7, so it holds neither wild nor scatter. Changing
        // the formula changes the wins and makes old timings incomparable.
        for (int p = 0; p < length; ++p) strip[p] = (p * (r + 3) + r) % m.symbolCount;
        m.strips.push_back(strip);
        m.windowRows.push_back(3);
    }
    const int paths[20][5] = {{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}, {0, 1, 2, 1, 0}, {2, 1, 0, 1, 2},
                              {0, 0, 1, 2, 2}, {2, 2, 1, 0, 0}, {1, 0, 0, 0, 1}, {1, 2, 2, 2, 1}, {0, 1, 1, 1, 0},
                              {2, 1, 1, 1, 2}, {1, 0, 1, 0, 1}, {1, 2, 1, 2, 1}, {0, 1, 0, 1, 0}, {2, 1, 2, 1, 2},
                              {1, 1, 0, 1, 1}, {1, 1, 2, 1, 1}, {0, 2, 0, 2, 0}, {2, 0, 2, 0, 2}, {0, 2, 2, 2, 0}};
    // Each path gives one row index from 0 to 2 per reel, and the pointer pair copies its five
    // entries into a line.
    for (const auto& p : paths) m.lines.emplace_back(p, p + 5);
    for (int s = 2; s < m.symbolCount; ++s)
        for (int k = 5; k >= 3; --k)
            for (int mask = 0; mask < (1 << (k - 1)); ++mask) {
                // Bit i - 1 of the mask turns cell i into the wild, while cell 0 always keeps the
                // symbol; the i > 0 test also prevents a negative shift. With s = 2, k = 3 and
                // mask = 1 the row starts 2, 0, 2 and pays 6. Lengths 5, 4 and 3 give 16 + 8 + 4 =
                // 28 rows a symbol, 224 in all.
                PayoutRow row;
                for (int i = 0; i < k; ++i) row.line[i] = (i > 0 && (mask >> (i - 1)) & 1) ? 0 : s;
                row.pay = (k - 2) * (s + 1) * 2;
                m.payTable.push_back(row);
            }
    m.useScatter = true;
    m.scatter_id = 1;
    m.scatterPayTable = {{3, 2, 10, 1, 1}, {4, 10, 15, 1, 1}, {5, 50, 20, 1, 1}};
    return m;
}

// The first argument is the strip length and the second the thread count. The work grows with the
// fifth power of the length: 16 gives 1,048,576 windows and 32 gives 33,554,432.
void BM_ExhaustivePayout(benchmark::State& state) {
    Norq::PayoutCalculator calc(BenchMachine(static_cast<int>(state.range(0))));
    const int threads = static_cast<int>(state.range(1));
    std::uint64_t combos = 0;
    for (auto _ : state) {
        const auto t = calc.Exhaustive(threads);
        combos += t.combinations;
        benchmark::DoNotOptimize(t.sumCoins);
    }
    state.counters["combinations/s"] = benchmark::Counter(static_cast<double>(combos), benchmark::Counter::kIsRate);
}
// Wall time is used because the default CPU time covers the main thread and would misstate the
// rate when the calculator works on two threads.
BENCHMARK(BM_ExhaustivePayout)->Args({16, 1})->Args({32, 1})->Args({32, 2})->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SampledPayout(benchmark::State& state) {
    Norq::PayoutCalculator calc(BenchMachine(32));
    std::uint64_t spins = 0;
    for (auto _ : state) {
        // Fixed arguments keep the request the same in every pass, so passes differ in timing
        // rather than in workload.
        const auto r = Norq::SamplePayout(calc, 100000, 1);
        spins += r.rounds;
        benchmark::DoNotOptimize(r.sumCoins);
    }
    state.counters["spins/s"] = benchmark::Counter(static_cast<double>(spins), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SampledPayout)->Unit(benchmark::kMillisecond);

}  // namespace

#include "core/math/PayoutMachineBuilder.h"
#include "spin/SlotController.h"
#include "game/DesignerSession.h"
#include "platform/Log.h"

namespace {

// The same machine through the combination list and the scene's id-based evaluation, and through the
// counting engine: five strips of 8 (32,768 windows), ten symbols, 20 lines.
Norq::MachineDefinition LiteralMachine() {
    // Anonymous namespaces in one source file are the same namespace, so BenchMachine and the
    // using declarations above are visible here.
    const PayoutMachine m = BenchMachine(8);
    Norq::MachineDefinition def;
    def.machineID = "bench";
    for (int s = 0; s < m.symbolCount; ++s) {
        Norq::IconDefinition icon;
        icon.name = "S" + std::to_string(s);
        icon.useWildSubstitute = s > 1;
        def.slotIcons.push_back(icon);
    }
    for (const auto& strip : m.strips) {
        Norq::ReelDefinition r;
        r.symbOrder = strip;
        def.reels.push_back(r);
    }
    for (int s = 2; s < m.symbolCount; ++s)
        for (int k = 5; k >= 3; --k) {
            // One row per symbol and length, without the wild variants that BenchMachine writes
            // out; cells past k keep their defaults.
            Norq::PayLine row;
            for (int i = 0; i < k; ++i) row.line[i] = s;
            row.pay = (k - 2) * (s + 1) * 2;
            def.payTable.push_back(row);
        }
    def.useWild = true;
    def.wild_id = 0;
    def.useScatter = true;
    def.scatter_id = 1;
    for (const auto& s : m.scatterPayTable) {
        Norq::ScatterPay p;
        p.scattersCount = s.scattersCount;
        p.pay = s.pay;
        p.freeSpins = s.freeSpins;
        def.scatterPayTable.push_back(p);
    }
    def.lines = m.lines;
    return def;
}

// The log level is raised first so that lesser messages do not add to the timing.
void BM_LiteralCalcWin(benchmark::State& state) {
    Norq::Log::SetMinLevel(Norq::LogLevel::Error);
    Norq::DesignerSession s(LiteralMachine());
    s.Slot().CreatTripleCombos();
    std::uint64_t combos = 0;
    for (auto _ : state) combos += s.Slot().CalcWin().combinations;
    state.counters["combinations/s"] = benchmark::Counter(static_cast<double>(combos), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LiteralCalcWin)->Unit(benchmark::kMillisecond);

// Runs on one thread for a direct comparison with BM_LiteralCalcWin.
void BM_EngineSameMachine(benchmark::State& state) {
    Norq::PayoutCalculator calc(Norq::PayoutMachineBuilder::FromDefinition(LiteralMachine()));
    std::uint64_t combos = 0;
    for (auto _ : state) combos += calc.Exhaustive(1).combinations;
    state.counters["combinations/s"] = benchmark::Counter(static_cast<double>(combos), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EngineSameMachine)->Unit(benchmark::kMillisecond);

// Counts the rounds TestWin reports, and needs the combination list made beforehand just as
// BM_LiteralCalcWin does.
void BM_LiteralTestWin(benchmark::State& state) {
    Norq::Log::SetMinLevel(Norq::LogLevel::Error);
    Norq::DesignerSession s(LiteralMachine());
    s.Slot().CreatTripleCombos();
    std::uint64_t spins = 0;
    for (auto _ : state) spins += s.Slot().TestWin(10000).rounds;
    state.counters["spins/s"] = benchmark::Counter(static_cast<double>(spins), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LiteralTestWin)->Unit(benchmark::kMillisecond);

void BM_SampledSameMachine(benchmark::State& state) {
    Norq::PayoutCalculator calc(Norq::PayoutMachineBuilder::FromDefinition(LiteralMachine()));
    std::uint64_t spins = 0;
    for (auto _ : state) spins += Norq::SamplePayout(calc, 10000, 1).rounds;
    state.counters["spins/s"] = benchmark::Counter(static_cast<double>(spins), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SampledSameMachine)->Unit(benchmark::kMillisecond);

}  // namespace

#include "core/math/MachineFile.h"
#include "game/MachineCatalogue.h"

namespace {

// The result is checked before the machine is dereferenced. A file that fails to load throws,
// which stops the run instead of yielding a figure for no machine.
Norq::PayoutCalculator ShippedCalculator(const std::string& id) {
    Norq::MachineFileResult r = Norq::MachineFile::Load(Norq::MachineCatalogue::MachineFilePath(id));
    if (!r.ok()) throw std::runtime_error("machine file " + id + " does not load");
    return Norq::PayoutCalculator(Norq::PayoutMachineBuilder::FromDefinition(*r.machine));
}

// Every window of a shipped machine on one thread.
void BM_ExhaustiveShipped(benchmark::State& state, const std::string& id) {
    const Norq::PayoutCalculator calc = ShippedCalculator(id);
    std::uint64_t combos = 0;
    for (auto _ : state) combos += calc.Exhaustive(1).combinations;
    state.counters["combinations/s"] =
        benchmark::Counter(static_cast<double>(combos), benchmark::Counter::kIsRate);
}
// The pass count is fixed at two, so the library does not repeat a full enumeration while
// searching for a suitable number of passes. The captured string becomes the id argument.
BENCHMARK_CAPTURE(BM_ExhaustiveShipped, fruits, std::string("fruits"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(BM_ExhaustiveShipped, tower, std::string("tower"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(BM_ExhaustiveShipped, ways243, std::string("ways243"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// Loading and conversion stay outside the loop; each pass asks for 100,000 rounds.
void BM_SampledShipped(benchmark::State& state, const std::string& id) {
    const Norq::PayoutCalculator calc = ShippedCalculator(id);
    std::uint64_t spins = 0;
    for (auto _ : state) spins += Norq::SamplePayout(calc, 100000, 1).rounds;
    state.counters["spins/s"] = benchmark::Counter(static_cast<double>(spins), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_SampledShipped, fruits, std::string("fruits"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SampledShipped, ways243, std::string("ways243"))->Unit(benchmark::kMillisecond);

}  // namespace
