#include <benchmark/benchmark.h>

#include <memory>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LineRenderer.h"
#include "platform/RenderBackend.h"
#include "platform/SpriteRenderer.h"

using namespace Norq;

namespace {

// One frame (update and draw) off-screen with the software renderer: 200 symbol sprites of 120x120
// pixels and 20 paylines. Argument 0: the sprites flat in a grid, all on screen. Argument 1: the
// sprites on five turning reel drums of 40 cells, as a machine shows them (the cells facing away or
// off the screen are skipped, the others are drawn turned).
void BM_FrameOf200SpritesAnd20Lines(benchmark::State& state) {
    const bool drums = state.range(0) == 1;
    auto backend = RenderBackend::Create(RenderOptions{.headless = true});
    Engine engine;
    backend->Attach(engine);
    GameObject* cam = GameObject::Create("Camera");
    cam->transform.localPosition = {0, 0, -10};
    cam->AddComponent<Camera>()->orthographicSize = 3.6f;
    const char* names[] = {"cherry", "lemon", "orange", "plum", "grape", "bell", "bar", "seven"};
    std::vector<SpritePtr> sprites;
    for (const char* n : names)
        sprites.push_back(MakeSprite(n, std::string("sprites/") + n + ".svg", 120, 120, 100));
    std::vector<GameObject*> reels;
    for (int i = 0; !drums && i < 200; ++i) {
        GameObject* g = GameObject::Create("Symbol");
        g->transform.localPosition = {-6 + (i % 20) * 0.63f, -3 + (i / 20) * 0.66f, 0};
        g->AddComponent<SpriteRenderer>()->sprite = sprites[static_cast<std::size_t>(i) % sprites.size()];
    }
    for (int r = 0; drums && r < 5; ++r) {
        GameObject* reel = GameObject::Create("Reel");
        reel->transform.localPosition = {-4.8f + r * 2.4f, 0, 0};
        reels.push_back(reel);
        // 40 cells around a drum: those facing away are skipped, the others are drawn turned.
        for (int i = 0; i < 40; ++i) {
            GameObject* cell = GameObject::Create("Cell", reel);
            const float angle = i * 9.0f;
            cell->transform.SetLocalEulerAngles({angle, 0, 0});
            cell->transform.localPosition = cell->transform.localRotation * Vector3{0, 0, -7.6f};
            auto* sr = cell->AddComponent<SpriteRenderer>();
            sr->sprite = sprites[static_cast<std::size_t>(i + r) % sprites.size()];
        }
    }
    for (int l = 0; l < 20; ++l) {
        GameObject* g = GameObject::Create("Line");
        auto* lr = g->AddComponent<LineRenderer>();
        const float y = -1.6f + (l % 5) * 0.8f;
        lr->SetPositions(
            {{-6, y, -1}, {-3.6f, y + 0.6f, -1}, {0, y - 0.6f, -1}, {3.6f, y + 0.6f, -1}, {6, y, -1}});
        lr->startWidth = lr->endWidth = 0.06f;
        lr->startColor = lr->endColor = Color{1, 0.8f, 0.2f, 1};
    }
    engine.Tick();  // loads the pictures once
    float turn = 0;
    for (auto _ : state) {
        turn += 3;
        for (GameObject* reel : reels) reel->transform.SetLocalEulerAngles({turn, 0, 0});
        engine.Tick();
    }
    state.counters["drawn"] = backend->lastFrameStats().worldItems;
    state.counters["calls"] = backend->lastFrameStats().drawCalls;
}
BENCHMARK(BM_FrameOf200SpritesAnd20Lines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
