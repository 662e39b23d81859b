#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>

#include "core/LinesController.h"
#include "game/GameApp.h"
#include "game/GameScenes.h"
#include "game/MachineCatalogue.h"
#include "game/MachineSceneLayout.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/RenderBackend.h"
#include "platform/SettingsStore.h"
#include "spin/SlotController.h"
#include "spin/SlotControls.h"
#include "spin/SpinButtonBehavior.h"
#include "ui/GuiController.h"

using namespace Norq;

namespace {

// One frame (update and draw, off-screen, software renderer) of the fruit machine's scene with its
// 20 lines selected and all five reels turning.
void BM_MachineSceneFrameWhileSpinning(benchmark::State& state) {
    auto backend = RenderBackend::Create(RenderOptions{.headless = true});
    Engine engine;
    Log::SetMinLevel(LogLevel::Error);
    engine.SetFrameClock(std::make_unique<FixedFrameClock>(1.0 / 60));
    backend->Attach(engine);
    std::optional<MachineHud> hud;
    engine.RegisterScene(2, "fruits", [&] {
        GameScenes::BuildWindowLayer();
        hud = MachineSceneLayout::BuildFromFile(MachineCatalogue::MachineFilePath("fruits"));
    });
    engine.LoadScene(2);
    engine.RunUntil([&] { return hud->machine.controls->Started() && hud->machine.slot->Initialized(); },
                    300);
    engine.RunFrames(200);
    SlotController* slot = hud->machine.slot;
    auto spin = [&] {
        hud->spinButton->PointerDown();
        hud->spinButton->PointerUp();
        engine.RunFrames(3);
    };
    spin();
    for (auto _ : state) {
        // Keep the reels turning: a new spin as soon as the last one rests.
        if (!slot->ReelsSpin()) {
            state.PauseTiming();
            // A notice that waits for the player (free spins won) is closed as a player would.
            engine.RunUntil(
                [&] {
                    if (GuiController* gui = GuiController::Instance())
                        for (PopUpsController* w : gui->GetAllPopUps()) w->CloseWindow();
                    return !slot->ShowRunning();
                },
                600);
            spin();
            state.ResumeTiming();
        }
        engine.Tick();
    }
    state.counters["lines"] = static_cast<double>(hud->machine.linesController->Lines.size());
    const RenderBackend::FrameStats& f = backend->lastFrameStats();
    state.counters["drawCalls"] = f.drawCalls;
    state.counters["rectCopies"] = f.rectCopies;
    state.counters["triangles"] = f.triangles;
}
BENCHMARK(BM_MachineSceneFrameWhileSpinning)->Unit(benchmark::kMillisecond);

// From nothing (no backend, no engine) to the first drawn frame of the lobby, frames at full speed.
// The loading sequence itself waits on game time (start delay, paced bar, a fixed second before the
// switch); this counts the work, not those designed waits.
void BM_StartToFirstLobbyFrame(benchmark::State& state) {
    for (auto _ : state) {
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
        engine.Tick();
        benchmark::DoNotOptimize(engine.Roots().size());
    }
}
BENCHMARK(BM_StartToFirstLobbyFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
