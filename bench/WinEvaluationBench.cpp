// Evaluating one spin on a settled machine, and the payout estimates of the shipped machines.
#include <benchmark/benchmark.h>

#include "core/LinesController.h"
#include "core/math/MachineFile.h"
#include "core/math/PayoutModel.h"
#include "game/MachineCatalogue.h"
#include "game/MachineSceneBuilder.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "spin/SlotController.h"
#include "spin/WinController.h"

using namespace Norq;

namespace {

MachineDefinition Load(const std::string& id) {
    MachineFileResult r = MachineFile::Load(MachineCatalogue::MachineFilePath(id));
    if (!r.ok()) throw std::runtime_error("machine file " + id + " does not load");
    return *r.machine;
}

// Builds the machine, spins it to a window with wins and returns once the cells found their symbols.
void Settle(Engine& engine, MachineScene& s, const std::vector<int>& stops) {
    engine.Tick();
    s.slot->rng->GetRandSymbols() = stops;
    bool done = false;
    s.slot->StartSpinEvent();
    s.slot->RotateSlots([&] { done = true; });
    engine.RunUntil([&] { return done; }, 5000);
    s.slot->EndSpinEvent();
}

void EvaluateSpin(benchmark::State& state, const std::string& id, const std::vector<int>& stops) {
    Engine engine;
    engine.SetFrameClock(std::make_unique<FixedFrameClock>(1.0 / 30));
    MachineScene s = MachineSceneBuilder::Build(Load(id));
    Settle(engine, s, stops);
    WinController* wc = s.winController;
    long long coins = 0;
    for (auto _ : state) {
        wc->ResetWin();
        wc->SearchWinSymbols();
        coins = static_cast<long long>(wc->GetWinCoins()) * wc->GetPayMultiplier() + wc->GetWinSpins();
        benchmark::DoNotOptimize(coins);
    }
    state.counters["lines"] = s.linesController->SelectedLinesCount();
    state.counters["paytable_rows"] = static_cast<double>(wc->payTable.size());
    state.counters["winning_lines"] = wc->GetWinLinesCount();
}

void BM_EvaluateSpin_Fruits20Lines(benchmark::State& state) {
    EvaluateSpin(state, "fruits", {3, 0, 7, 12, 1});
}
void BM_EvaluateSpin_Ways243(benchmark::State& state) {
    EvaluateSpin(state, "ways243", {3, 0, 7, 12, 1});
}

void BM_PayoutModelSpin_Fruits(benchmark::State& state) {
    const PayoutModel model(Load("fruits"));
    std::vector<int> stops{3, 0, 7, 12, 1};
    for (auto _ : state) {
        stops[0] = (stops[0] + 1) % 32;
        benchmark::DoNotOptimize(model.Evaluate(stops).Coins());
    }
}

// Not a speed figure: the estimated payout of each shipped machine, printed as counters.
// Every window when there are at most maxCombinations, else four million random spins (every window of
// the fruit machine, 32^5, takes some 20 s: pass 40000000 to see the exact figure).
void BM_MachinePayout(benchmark::State& state, const std::string& id, std::uint64_t maxCombinations) {
    const PayoutModel model(Load(id));
    PayoutModel::Estimate e;
    for (auto _ : state) e = model.Measure(maxCombinations, 4'000'000ull, 1);
    state.counters["rtp_percent"] = e.Rtp() * 100;
    state.counters["hit_rate"] = e.hitRate;
    state.counters["free_spins_per_spin"] = e.meanFreeSpins;
    state.counters["spins"] = e.spins;
}

}  // namespace

BENCHMARK(BM_EvaluateSpin_Fruits20Lines);
BENCHMARK(BM_EvaluateSpin_Ways243);
BENCHMARK(BM_PayoutModelSpin_Fruits);
BENCHMARK_CAPTURE(BM_MachinePayout, fruits, std::string("fruits"), 0ull)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_MachinePayout, ways243, std::string("ways243"), 0ull)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_MachinePayout, tower, std::string("tower"), 0ull)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
