/*
 * Times the payout calculator in two ways: walking the stop combinations exhaustively, and
 * sampling a fixed number of rounds. Both run on the synthetic machine and on machines loaded from
 * the asset folder. The calculator is built before the timed loop, so loading and setup stay out
 * of the figures, and the work done is summed over the iterations and reported as a rate.
 */
#include <benchmark/benchmark.h>

#include "bench/math/BenchMachine.h"
#include "core/math/MachineFile.h"
#include "core/math/PayoutCalculator.h"

namespace {

using Norq::Bench::BenchMachine;

void BM_ExhaustivePayout(benchmark::State& state) {
    Norq::PayoutCalculator calc(BenchMachine(static_cast<int>(state.range(0))));
    const int threads = static_cast<int>(state.range(1));
    std::uint64_t combos = 0;
    for (auto _ : state) {
        const auto t = calc.Exhaustive(threads);
        combos += t.combinations;
        // Keeps the compiler from dropping a result that nothing else reads.
        benchmark::DoNotOptimize(t.sumCoins);
    }
    state.counters["combinations/s"] =
        benchmark::Counter(static_cast<double>(combos), benchmark::Counter::kIsRate);
}
// The arguments are strip length and thread count: 16 positions on five reels make 16^5 =
// 1,048,576 combinations, 32 make 33,554,432. Wall time suits the two-thread case, as the CPU time
// of the calling thread would leave out work done on others.
BENCHMARK(BM_ExhaustivePayout)
    ->Args({16, 1})
    ->Args({32, 1})
    ->Args({32, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_SampledPayout(benchmark::State& state) {
    Norq::PayoutCalculator calc(BenchMachine(32));
    std::uint64_t spins = 0;
    for (auto _ : state) {
        const auto r = Norq::SamplePayout(calc, 100000, 1);
        spins += r.rounds;
        benchmark::DoNotOptimize(r.sumCoins);
    }
    state.counters["spins/s"] = benchmark::Counter(static_cast<double>(spins), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SampledPayout)->Unit(benchmark::kMillisecond);

}  // namespace

#include "core/math/PayoutMachineBuilder.h"

namespace {

Norq::PayoutCalculator ShippedCalculator(const std::string& id) {
    Norq::MachineFileResult r =
        Norq::MachineFile::Load(std::string(NORQ_ASSET_DIR) + "/machines/" + id + ".json");
    // The check has to come before r.machine is dereferenced below.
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
// The count is fixed at two, so the library does not search for one on a long run.
BENCHMARK_CAPTURE(BM_ExhaustiveShipped, fruits, std::string("fruits"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(BM_ExhaustiveShipped, tower, std::string("tower"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(BM_ExhaustiveShipped, ways243, std::string("ways243"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

void BM_SampledShipped(benchmark::State& state, const std::string& id) {
    const Norq::PayoutCalculator calc = ShippedCalculator(id);
    std::uint64_t spins = 0;
    for (auto _ : state) spins += Norq::SamplePayout(calc, 100000, 1).rounds;
    state.counters["spins/s"] = benchmark::Counter(static_cast<double>(spins), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_SampledShipped, fruits, std::string("fruits"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SampledShipped, ways243, std::string("ways243"))->Unit(benchmark::kMillisecond);

}  // namespace
