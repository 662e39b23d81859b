// Evaluating the window of a settled machine from its cells, as the game shows it.
#include <benchmark/benchmark.h>

#include "core/LinesController.h"
#include "core/math/MachineFile.h"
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
    // Throwing here keeps the dereference below from touching a machine that did not load.
    if (!r.ok()) throw std::runtime_error("machine file " + id + " does not load");
    return *r.machine;
}

// Builds the machine, spins it to a window with wins and returns once the cells found their symbols.
void Settle(Engine& engine, MachineScene& s, const std::vector<int>& stops) {
    engine.Tick();
    // The stops are put in place before the spin starts, so the reels are asked for a chosen
    // window.
    s.slot->rng->GetRandSymbols() = stops;
    bool done = false;
    s.slot->StartSpinEvent();
    // The callback writes to a local variable by reference, so it has to run before this function
    // returns; RunUntil keeps the frames going for that.
    s.slot->RotateSlots([&] { done = true; });
    engine.RunUntil([&] { return done; }, 5000);
    s.slot->EndSpinEvent();
}

// Building and spinning happen once, untimed; the loop then evaluates the same resting window
// again and again.
void EvaluateSpin(benchmark::State& state, const std::string& id, const std::vector<int>& stops) {
    Engine engine;
    engine.SetFrameClock(std::make_unique<FixedFrameClock>(1.0 / 30));
    MachineScene s = MachineSceneBuilder::Build(Load(id));
    Settle(engine, s, stops);
    WinController* wc = s.winController;
    long long coins = 0;
    for (auto _ : state) {
        // The reset comes before each search so that a pass does not start from the wins of the
        // previous one.
        wc->ResetWin();
        wc->SearchWinSymbols();
        // The cast makes the product 64-bit. The sum merely gathers the results into one observed
        // value: 50 coins, multiplier 2 and 10 spins give 110.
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

}  // namespace

BENCHMARK(BM_EvaluateSpin_Fruits20Lines);
BENCHMARK(BM_EvaluateSpin_Ways243);
