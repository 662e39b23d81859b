#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/Event.h"
#include "progression/GameEvents.h"

using namespace Norq;

namespace {

// One spin heard by a full set of listeners (achievements, jackpot displays and the like).
void BM_RaiseSpinEvent(benchmark::State& state) {
    const int listeners = static_cast<int>(state.range(0));
    std::vector<Connection> connections;
    long long heard = 0;
    for (int i = 0; i < listeners; ++i)
        connections.push_back(GameEvents::SpinEvent().Connect(
            [&heard](std::string id) { heard += static_cast<long long>(id.size()); }));
    const std::string machineID = "slot_machine_1";
    for (auto _ : state) {
        GameEvents::RaiseSpin(machineID);
        benchmark::DoNotOptimize(heard);
    }
    state.SetItemsProcessed(state.iterations() * listeners);
}
BENCHMARK(BM_RaiseSpinEvent)->Arg(100);

// The bare event with an argument that costs nothing to copy.
void BM_RaiseIntEvent(benchmark::State& state) {
    const int listeners = static_cast<int>(state.range(0));
    Event<int> event;
    std::vector<Connection> connections;
    long long sum = 0;
    for (int i = 0; i < listeners; ++i) connections.push_back(event.Connect([&sum](int v) { sum += v; }));
    for (auto _ : state) {
        event.Invoke(1);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * listeners);
}
BENCHMARK(BM_RaiseIntEvent)->Arg(100);

}  // namespace
