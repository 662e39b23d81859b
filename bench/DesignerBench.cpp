// The designer's operations on a started machine (the list of every window, sampled rounds through
// it) against the counting engine on the same machine.
#include <benchmark/benchmark.h>

#include "bench/math/BenchMachine.h"
#include "core/math/PayoutMachineBuilder.h"
#include "game/DesignerSession.h"
#include "platform/Log.h"
#include "spin/SlotController.h"

namespace {

// The same machine through the combination list and the scene's id-based evaluation, and through the
// counting engine: five strips of 8 (32,768 windows), ten symbols, 20 lines.
Norq::MachineDefinition LiteralMachine() {
    const Norq::PayoutMachine m = Norq::Bench::BenchMachine(8);
    Norq::MachineDefinition def;
    def.machineID = "bench";
    for (int s = 0; s < m.symbolCount; ++s) {
        Norq::IconDefinition icon;
        icon.name = "S" + std::to_string(s);
        // Symbols 0 and 1 are the wild and the scatter set below, so the wild may stand in for
        // symbols 2 and up only.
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
            // A row sets its first k cells and leaves the rest at the defaults of PayLine. Symbol
            // 2 with k = 3 fills three cells with 2 and pays (3 - 2) * 3 * 2 = 6; symbol 9 with k
            // = 5 pays 3 * 10 * 2 = 60. No wild variants are written here, as substitution is
            // switched on through useWild.
            Norq::PayLine row;
            for (int i = 0; i < k; ++i) row.line[i] = s;
            row.pay = (k - 2) * (s + 1) * 2;
            def.payTable.push_back(row);
        }
    def.useWild = true;
    def.wild_id = 0;
    def.useScatter = true;
    def.scatter_id = 1;
    // Count, pay and free spins are carried over; whatever else a ScatterPay holds keeps its
    // default.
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

// The combination list is made before the loop, so its cost stays out of the measured time and
// each pass times CalcWin alone.
void BM_LiteralCalcWin(benchmark::State& state) {
    Norq::Log::SetMinLevel(Norq::LogLevel::Error);
    Norq::DesignerSession s(LiteralMachine());
    s.Slot().CreatTripleCombos();
    std::uint64_t combos = 0;
    for (auto _ : state) combos += s.Slot().CalcWin().combinations;
    // The total over all passes is divided by the elapsed time, so the figure does not depend on
    // how many passes the library chose.
    state.counters["combinations/s"] =
        benchmark::Counter(static_cast<double>(combos), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LiteralCalcWin)->Unit(benchmark::kMillisecond);

// Converting the definition and building the calculator happen once, untimed. One thread is asked
// for, which keeps the rate comparable with BM_LiteralCalcWin.
void BM_EngineSameMachine(benchmark::State& state) {
    Norq::PayoutCalculator calc(Norq::PayoutMachineBuilder::FromDefinition(LiteralMachine()));
    std::uint64_t combos = 0;
    for (auto _ : state) combos += calc.Exhaustive(1).combinations;
    state.counters["combinations/s"] =
        benchmark::Counter(static_cast<double>(combos), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EngineSameMachine)->Unit(benchmark::kMillisecond);

void BM_LiteralTestWin(benchmark::State& state) {
    Norq::Log::SetMinLevel(Norq::LogLevel::Error);
    Norq::DesignerSession s(LiteralMachine());
    s.Slot().CreatTripleCombos();
    std::uint64_t spins = 0;
    for (auto _ : state) spins += s.Slot().TestWin(10000).rounds;
    state.counters["spins/s"] = benchmark::Counter(static_cast<double>(spins), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LiteralTestWin)->Unit(benchmark::kMillisecond);

// Asks for 10,000 rounds a pass, as BM_LiteralTestWin does, and counts the rounds reported back,
// so the two spins/s figures can be set side by side.
void BM_SampledSameMachine(benchmark::State& state) {
    Norq::PayoutCalculator calc(Norq::PayoutMachineBuilder::FromDefinition(LiteralMachine()));
    std::uint64_t spins = 0;
    for (auto _ : state) spins += Norq::SamplePayout(calc, 10000, 1).rounds;
    state.counters["spins/s"] = benchmark::Counter(static_cast<double>(spins), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SampledSameMachine)->Unit(benchmark::kMillisecond);

}  // namespace
