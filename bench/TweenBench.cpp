#include <benchmark/benchmark.h>

#include <vector>

#include "platform/Engine.h"
#include "util/SimpleTween.h"

using namespace Norq;

namespace {

constexpr int kTweens = 10000;
constexpr float kDt = 1.0f / 60.0f;

enum Kind { NoObject = 0, OwnObject = 1, SharedObject = 2, MoveOwnObject = 3 };

// Fills the pool with tweens that keep running for the whole benchmark.
void MakeTweens(Kind kind, float* sink) {
    GameObject* shared = GameObject::Create("shared");
    for (int i = 0; i < kTweens; ++i) {
        GameObject* g = kind == NoObject ? nullptr : kind == SharedObject ? shared : GameObject::Create("t");
        if (kind == MoveOwnObject) {
            SimpleTween::Move(g, {0, 0, 0}, {1, 2, 3}, 1e6f)->SetEase(EaseAnim::EaseOutQuad);
        } else {
            SimpleTween::Value(g, 0, 1, 1e6f)
                ->SetEase(static_cast<EaseAnim>(i % 31))
                ->SetOnUpdate([sink](float v) { *sink += v; });
        }
    }
}

// One frame of the tween engine alone.
void BM_TweenStep(benchmark::State& state) {
    Engine engine;
    float sink = 0;
    MakeTweens(static_cast<Kind>(state.range(0)), &sink);
    SimpleTween* engineTweens = SimpleTween::Instance();
    for (auto _ : state) {
        engineTweens->Step(kDt);
        benchmark::DoNotOptimize(sink);
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenStep)
    ->ArgName("kind")
    ->Arg(NoObject)
    ->Arg(OwnObject)
    ->Arg(SharedObject)
    ->Arg(MoveOwnObject)
    ->Unit(benchmark::kMicrosecond);

// A whole engine frame with the same tweens, for comparison: it also walks every scene object.
void BM_EngineFrameWithTweens(benchmark::State& state) {
    Engine engine;
    float sink = 0;
    MakeTweens(static_cast<Kind>(state.range(0)), &sink);
    engine.Tick(kDt);
    for (auto _ : state) {
        engine.Tick(kDt);
        benchmark::DoNotOptimize(sink);
    }
}
BENCHMARK(BM_EngineFrameWithTweens)
    ->ArgName("kind")
    ->Arg(NoObject)
    ->Arg(OwnObject)
    ->Unit(benchmark::kMicrosecond);

// The cost of the object check on its own: one liveness test per record.
void BM_WeakObjectCheck(benchmark::State& state) {
    Engine engine;
    std::vector<Weak<GameObject>> handles;
    for (int i = 0; i < kTweens; ++i) handles.emplace_back(GameObject::Create("t"));
    for (auto _ : state) {
        int alive = 0;
        for (auto& h : handles) alive += h ? 1 : 0;
        benchmark::DoNotOptimize(alive);
    }
}
BENCHMARK(BM_WeakObjectCheck)->Unit(benchmark::kMicrosecond);

}  // namespace
