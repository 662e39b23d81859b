#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/HeadlessSession.h"
#include "game/MachineCatalogue.h"
#include "platform/Log.h"

using namespace Norq;

namespace {

std::vector<std::string> ShippedMachines() {
    std::vector<std::string> ids;
    for (const std::string& file : MachineCatalogue::MachineFiles())
        ids.push_back(std::filesystem::path(file).stem().string());
    return ids;
}

// Whole spin cycles (press, reels, evaluation, win or loss show, payment) of one machine played
// headless at full speed, as the headless player plays them: items are spins, free ones included.
void BM_HeadlessSpinCycles(benchmark::State& state) {
    const auto machines = ShippedMachines();
    const std::string machine = machines.at(static_cast<std::size_t>(state.range(0)) % machines.size());
    Log::SetMinLevel(LogLevel::Warning);
    std::int64_t spins = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        HeadlessOptions o;
        o.machineID = machine;
        o.autospins = 200;
        o.seed = 1;
        o.coins = 1'000'000'000;
        HeadlessResult r = HeadlessSession(o).Run();
        if (!r.ok) state.SkipWithError(r.error.c_str());
        spins += r.spins + r.freeSpinsPlayed;
        frames += r.frames;
    }
    state.SetLabel(machine);
    state.SetItemsProcessed(spins);
    state.counters["frames/spin"] =
        static_cast<double>(frames) / static_cast<double>(std::max<std::int64_t>(1, spins));
}
BENCHMARK(BM_HeadlessSpinCycles)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
