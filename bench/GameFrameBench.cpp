#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "core/LineBehavior.h"
#include "core/LinesController.h"
#include "core/RayCaster.h"
#include "core/SlotSymbol.h"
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
#include "spin/WinController.h"
#include "ui/GuiController.h"
#include "ui/WinCelebration.h"

using namespace Norq;

namespace {

// The fruit machine's scene as the game builds it, drawn off-screen at 60 frames a second, started and
// left to settle; the scene's builder writes into `hud`, which outlives the engine.
void OpenFruitMachine(Engine& engine, RenderBackend& backend, std::optional<MachineHud>& hud) {
    Log::SetMinLevel(LogLevel::Error);
    engine.SetFrameClock(std::make_unique<FixedFrameClock>(1.0 / 60));
    backend.Attach(engine);
    engine.RegisterScene(2, "fruits", [&] {
        GameScenes::BuildWindowLayer();
        hud = MachineSceneLayout::BuildFromFile(MachineCatalogue::MachineFilePath("fruits"));
    });
    engine.LoadScene(2);
    engine.RunUntil([&] { return hud->machine.controls->Started() && hud->machine.slot->Initialized(); },
                    300);
    engine.RunFrames(200);
}

// One frame (update and draw, off-screen, software renderer) of the fruit machine's scene with its
// 20 lines selected and all five reels turning, in a picture of the given width and height (a
// landscape window, and a tall phone held upright).
void BM_MachineSceneFrameWhileSpinning(benchmark::State& state) {
    auto backend = RenderBackend::Create(RenderOptions{.headless = true,
                                                       .windowWidth = static_cast<int>(state.range(0)),
                                                       .windowHeight = static_cast<int>(state.range(1))});
    std::optional<MachineHud> hud;
    Engine engine;
    OpenFruitMachine(engine, *backend, hud);
    SlotController* slot = hud->machine.slot;
    auto spin = [&] {
        hud->spinButton->PointerDown();
        hud->spinButton->PointerUp();
        engine.RunFrames(3);
    };
    spin();
    long long redrawn = 0, direct = 0, copies = 0;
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
        redrawn += backend->lastFrameStats().redrawnPixels;
        direct += backend->lastFrameStats().directCopies;
        copies += backend->lastFrameStats().rectCopies;
    }
    state.counters["lines"] = static_cast<double>(hud->machine.linesController->Lines.size());
    const double frames = static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
    state.counters["redrawnPixelsPerFrame"] = static_cast<double>(redrawn) / frames;
    // Copies drawn straight into the picture (by pixel runs), against all copies, per frame.
    state.counters["directCopiesPerFrame"] = static_cast<double>(direct) / frames;
    state.counters["copiesPerFrame"] = static_cast<double>(copies) / frames;
    const RenderBackend::FrameStats& f = backend->lastFrameStats();
    state.counters["variantCopies"] = f.variantCopies;
    state.counters["drawCalls"] = f.drawCalls;
    state.counters["rectCopies"] = f.rectCopies;
    state.counters["triangles"] = f.triangles;
    // What the drawing holds while the machine spins: pictures, pictures kept at their drawn size, and
    // glyph pages.
    state.counters["pictureMB"] = static_cast<double>(backend->textures().bytes()) / (1 << 20);
    state.counters["variantMB"] = static_cast<double>(backend->variantBytes()) / (1 << 20);
    state.counters["glyphPages"] = static_cast<double>(backend->fonts().atlas().pageCount());
}
BENCHMARK(BM_MachineSceneFrameWhileSpinning)
    ->Args({1280, 720})
    ->Args({1080, 2340})
    ->Unit(benchmark::kMillisecond);

// One frame of the busiest win show of the fruit machine: every one of its 20 lines winning at once
// and flashing, sparkles on all their symbols, every symbol playing its win object, and a
// jackpot-sized celebration (four coin fountains, lamps and flashing texts) over the screen. Compare
// with the spinning frame above.
void BM_MachineSceneFrameBusiestWinShow(benchmark::State& state) {
    auto backend = RenderBackend::Create(RenderOptions{.headless = true});
    std::optional<MachineHud> hud;
    Engine engine;
    OpenFruitMachine(engine, *backend, hud);
    WinController* win = hud->machine.winController;
    for (const auto& line : hud->machine.linesController->Lines) {
        LineBehavior* l = line.get();
        if (!l) continue;
        std::vector<Weak<SlotSymbol>> symbols;
        for (const auto& rc : l->rayCasters)
            if (RayCaster* r = rc.get())
                if (SlotSymbol* sym = r->FindSymbol()) symbols.emplace_back(sym);
        l->win = WinData(std::move(symbols), 0, 10, 1, 1, SceneEvent{});
    }
    win->lineWinShowTime = 1000;  // the lines stay in their first pass while measured
    win->WinEffectsShow(true, true);
    win->WinSymbolShow(WinLineFlashing::All, nullptr, nullptr, nullptr, nullptr);
    WinCelebrationStyle style;
    style.fountains = 4;
    style.coinsPerBurst = 16;
    style.burstEvery = 0.5f;
    style.duration = 1e9f;
    std::vector<UIText*> texts;
    if (hud->winText) texts.push_back(hud->winText);
    if (hud->balanceText) texts.push_back(hud->balanceText);
    WinCelebration::Play(hud->canvas, texts, style);
    engine.RunFrames(120);  // the fountains are full of coins
    for (auto _ : state) engine.Tick();
    state.counters["lines"] = static_cast<double>(win->GetWinLines().size());
    const RenderBackend::FrameStats& f = backend->lastFrameStats();
    state.counters["drawCalls"] = f.drawCalls;
    state.counters["rectCopies"] = f.rectCopies;
    state.counters["triangles"] = f.triangles;
}
BENCHMARK(BM_MachineSceneFrameBusiestWinShow)->Unit(benchmark::kMillisecond);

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
