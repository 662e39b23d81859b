#include <benchmark/benchmark.h>

#include "game/GameScenes.h"
#include "game/WindowTemplates.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "ui/GuiController.h"
#include "ui/GuiFader_v2.h"
#include "ui/TouchPadEventArgs.h"

using namespace Norq;

namespace {

constexpr double kDt = 1.0 / 60.0;

// A whole message box: made from its template, popped in, answered, faded out and destroyed.
void BM_MessageBoxLifetime(benchmark::State& state) {
    Engine engine;
    GameScenes::BuildWindowLayer();
    engine.Tick(kDt);
    GuiController* gui = GuiController::Instance();
    for (auto _ : state) {
        WarningMessController* box = gui->ShowMessageWithYesNoButton(
            "Question", "Spin again?", [] {}, [] {});
        for (int i = 0; i < 20; ++i) engine.Tick(kDt);
        box->Yes_Click();
        for (int i = 0; i < 15; ++i) engine.Tick(kDt);
        if (!gui->HasNoPopUp()) state.SkipWithError("the box did not close");
    }
}
BENCHMARK(BM_MessageBoxLifetime)->Unit(benchmark::kMicrosecond);

// One frame with N windows fading at once (the cost the tween engine and the faders add).
void BM_FrameWithFadingWindows(benchmark::State& state) {
    Engine engine;
    GameScenes::BuildWindowLayer();
    engine.Tick(kDt);
    GuiController* gui = GuiController::Instance();
    for (int i = 0; i < state.range(0); ++i) gui->ShowPopUp(WindowTemplates::SettingsWindow());
    for (auto _ : state) {
        // Keep them animating: restart the fade of every window each frame.
        for (PopUpsController* w : gui->GetAllPopUps()) w->GetComponent<GuiFader_v2>()->FadeIn(0, nullptr);
        engine.Tick(kDt);
    }
}
BENCHMARK(BM_FrameWithFadingWindows)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

// The touch hit test over a field of world shapes (a 5x3 window of cells and more).
void BM_TouchHitTest(benchmark::State& state) {
    Engine engine;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform.localPosition = {0, 0, -10};
    cam->AddComponent<Camera>();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        GameObject* g = GameObject::Create("cell");
        g->transform.localPosition = {static_cast<float>(i % 20) - 10, static_cast<float>(i / 20) - 5, 0};
        g->AddComponent<BoxCollider2D>();
    }
    engine.Tick(kDt);
    TouchPadEventArgs args;
    for (auto _ : state) {
        args.SetTouch({640, 360}, {0, 0}, 0, true);
        benchmark::DoNotOptimize(args.hits.size());
    }
}
BENCHMARK(BM_TouchHitTest)->Arg(15)->Arg(200);

}  // namespace
