// One spin through the resolver, and the return of the shipped machines, on the machine's math alone.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "core/math/MachineFile.h"
#include "core/math/PayoutCalculator.h"
#include "core/math/PayoutMachineBuilder.h"
#include "core/math/SpinResolver.h"

using namespace Norq;

namespace {

MachineDefinition Load(const std::string& id) {
    MachineFileResult r = MachineFile::Load(std::string(NORQ_ASSET_DIR) + "/machines/" + id + ".json");
    if (!r.ok()) throw std::runtime_error("machine file " + id + " does not load");
    return *r.machine;
}

// One spin through the resolver with a reused outcome, as the game and the designer call it: the stops
// walk the first reel so that the window changes every spin.
void ResolveSpin(benchmark::State& state, const std::string& id) {
    const SpinResolver resolver(SlotMath::FromDefinition(Load(id)));
    std::vector<int> stops{3, 0, 7, 12, 1};
    const int first = static_cast<int>(resolver.Math().strips[0].size());
    SpinOutcome out;
    std::int64_t wins = 0;
    for (auto _ : state) {
        stops[0] = (stops[0] + 1) % first;
        resolver.ResolveAllLines(stops, 1, 1, out);
        wins += out.WinningLines();
        benchmark::DoNotOptimize(out.coins);
    }
    state.counters["lines"] = resolver.Math().LinesCount();
    state.counters["paytable_rows"] = static_cast<double>(resolver.Math().payTableFull.size());
    state.counters["winning_lines_per_spin"] =
        state.iterations() ? static_cast<double>(wins) / static_cast<double>(state.iterations()) : 0;
}

void BM_ResolveSpin_Fruits20Lines(benchmark::State& state) {
    ResolveSpin(state, "fruits");
}
void BM_ResolveSpin_Ways243(benchmark::State& state) {
    ResolveSpin(state, "ways243");
}

// Not a speed figure: the return of each shipped machine, printed as counters: every window when there
// are at most a million, else four million sampled rounds.
void BM_MachinePayout(benchmark::State& state, const std::string& id) {
    const PayoutCalculator calc(PayoutMachineBuilder::FromDefinition(Load(id)));
    double rtp = 0, hits = 0, spins = 0;
    for (auto _ : state) {
        if (calc.Machine().Combinations() <= 1000000) {
            const PayoutFigures f = PayoutFigures::From(calc.Exhaustive(1));
            rtp = f.playRtpPercent;
            hits = f.hitFrequency;
            spins = static_cast<double>(calc.Machine().Combinations());
        } else {
            const SampleReport r = SamplePayout(calc, 4'000'000ull, 1);
            rtp = r.playRtpPercent;
            hits = r.rounds ? static_cast<double>(r.hits) / static_cast<double>(r.rounds) : 0;
            spins = static_cast<double>(r.rounds);
        }
    }
    state.counters["rtp_percent"] = rtp;
    state.counters["hit_rate"] = hits;
    state.counters["spins"] = spins;
}

}  // namespace

BENCHMARK(BM_ResolveSpin_Fruits20Lines);
BENCHMARK(BM_ResolveSpin_Ways243);
BENCHMARK_CAPTURE(BM_MachinePayout, fruits, std::string("fruits"))->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_MachinePayout, ways243, std::string("ways243"))->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_MachinePayout, tower, std::string("tower"))->Iterations(1)->Unit(benchmark::kSecond);
