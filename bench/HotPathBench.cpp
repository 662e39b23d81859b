#include <benchmark/benchmark.h>

#include <memory>

#include "game/GameApp.h"
#include "game/GameScenes.h"
#include "game/HeadlessSession.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/RenderBackend.h"

using namespace Norq;

namespace {

// Headless play of Fruit Fiesta as `slots --headless --machine fruits --autospins N --seed 7` plays
// it, without a picture: reports spins a second.
void BM_HeadlessSpinsFruitFiesta(benchmark::State& state) {
    const int spins = static_cast<int>(state.range(0));
    int played = 0;
    for (auto _ : state) {
        HeadlessOptions o;
        o.machineID = "fruits";
        o.autospins = spins;
        o.seed = 7;
        o.logLevel = LogLevel::Error;
        HeadlessSession session(o);
        const HeadlessResult r = session.Run();
        if (!r.ok) state.SkipWithError(r.error.c_str());
        played += r.spins;
    }
    state.counters["spinsPerSecond"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessSpinsFruitFiesta)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(3);

// One frame of the lobby once everything in it has come to rest, drawn off-screen: what an idle
// screen costs (the picture has not changed, so nothing is drawn).
void BM_IdleLobbyFrame(benchmark::State& state) {
    auto backend = RenderBackend::Create(RenderOptions{.headless = true});
    Engine engine;
    Log::SetMinLevel(LogLevel::Error);
    engine.SetFrameClock(std::make_unique<FixedFrameClock>(1.0 / 60));
    backend->Attach(engine);
    GameSceneOptions options;
    options.buildMachineScene = GameApp::DefaultMachineScene();
    GameScenes::Register(engine, options);
    engine.LoadScene(GameScenes::kStartScene);
    engine.RunUntil([&] { return engine.ActiveSceneNumber() == GameScenes::kLobbyScene; }, 100000);
    engine.RunFrames(600);
    long long redrawn = 0;
    for (auto _ : state) {
        engine.Tick();
        redrawn += backend->lastFrameStats().redrawnPixels;
    }
    state.counters["redrawnPixelsPerFrame"] =
        static_cast<double>(redrawn) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_IdleLobbyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
