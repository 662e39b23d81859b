/*
 * Renders small scenes headless and reads single pixels back to see where ClipRect cuts drawing
 * off. Red shapes on a black background make each probe a plain yes or no: red means drawn,
 * anything else means clipped. The cases cover sprites and lines in the world, nested rectangles,
 * and interface elements. World positions turn into probe points by the fixture's scale, with y
 * growing upwards, so world (-3, 2) is read at pixel (340, 560).
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/ClipRect.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LineRenderer.h"
#include "platform/RenderBackend.h"
#include "platform/SpriteRenderer.h"
#include "platform/UIImage.h"
#include "platform/UIRect.h"

using namespace Norq;

namespace {

// The pixel list must match the size: 4 by 4 makes the 16 entries.
SpritePtr Solid(Color c) {
    auto s = std::make_shared<Sprite>();
    s->name = "solid";
    s->width = s->height = 4;
    s->pixelsPerUnit = 1;  // 4 world units square
    s->pixels.assign(16, PackRGBA(c));
    return s;
}

// The thresholds leave room for rounding in the render path, while the black background still
// fails on the red channel.
bool IsRed(Color c) {
    return c.r > 0.9f && c.g < 0.1f && c.b < 0.1f;
}

// 100 logical pixels per world unit, the world's 0,0 at the screen centre (640, 360).
class ClipRectTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        backend = RenderBackend::Create(RenderOptions{.headless = true}, &error);
        ASSERT_TRUE(backend) << error;
        GameObject* cam = GameObject::Create("Camera");
        cam->transform.localPosition = {0, 0, -10};
        auto* camera = cam->AddComponent<Camera>();
        // The orthographic size is half the visible height: 7.2 units over 720 pixels give the 100
        // pixels per unit that the probes rely on.
        camera->orthographicSize = 3.6f;
        camera->backgroundColor = {0, 0, 0, 1};
    }
    void TearDown() override {
        // The engine with its scene objects goes first, while the backend that draws them still
        // exists.
        engine.reset();
        backend.reset();
    }
    Color At(float x, float y) { return backend->ReadPixel({x, y}); }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    std::unique_ptr<RenderBackend> backend;
};

TEST_F(ClipRectTest, WorldDrawingOfTheObjectAndItsChildrenStaysInsideTheRectangle) {
    GameObject* window = GameObject::Create("Window");
    window->transform.localPosition = {1, 0, 0};
    auto* clip = window->AddComponent<ClipRect>();
    clip->size = {2, 1};  // x 0..2, y -0.5..0.5 in the world: screen 640..840, 310..410
    GameObject* cell = GameObject::Create("Cell", window);
    // Relative to the window at x 1 this puts the cell at world 0, where it spans -2 to 2 and
    // sticks out of the rectangle on the left, above and below.
    cell->transform.localPosition = {-1, 0, 0};
    cell->AddComponent<SpriteRenderer>()->sprite = Solid({1, 0, 0, 1});
    // A turned cell goes out as triangles rather than a copy: it is clipped as well.
    GameObject* turned = GameObject::Create("Turned", window);
    // Its centre is at world x 2, right on the window's edge, so about half of it has to be cut.
    turned->transform.localPosition = {1, 0, 0};
    turned->transform.SetLocalEulerAngles({0, 0, 30});
    turned->AddComponent<SpriteRenderer>()->sprite = Solid({1, 0, 0, 1});
    // A line through the window is cut at its edges too.
    auto* line = GameObject::Create("Line", window)->AddComponent<LineRenderer>();
    line->SetPositions({{-3, 0.3f, 0}, {3, 0.3f, 0}});
    line->startWidth = line->endWidth = 0.1f;
    line->startColor = line->endColor = {1, 0, 0, 1};
    // Outside the clipped object nothing changes.
    GameObject* free = GameObject::Create("Free");
    free->transform.localPosition = {-3, 2, 0};
    free->AddComponent<SpriteRenderer>()->sprite = Solid({1, 0, 0, 1});
    engine->Tick(0.02);
    backend->Render();

    EXPECT_TRUE(IsRed(At(700, 360)));
    // World (1.9, 0.4), just inside the upper right corner of the window.
    EXPECT_TRUE(IsRed(At(830, 400)));
    EXPECT_FALSE(IsRed(At(620, 360)));  // the cell reaches to -1 in the world
    // World y 0.7 is within the cell but above the window's edge at 0.5.
    EXPECT_FALSE(IsRed(At(700, 430)));
    EXPECT_FALSE(IsRed(At(860, 360)));  // the turned cell reaches beyond 2
    EXPECT_FALSE(IsRed(At(600, 390)));  // the line
    EXPECT_TRUE(IsRed(At(340, 560)));   // the free sprite

    // No tick is run in between: switching the clip off takes effect at the next render, and the
    // parts hidden before appear.
    clip->SetEnabled(false);
    backend->Render();
    EXPECT_TRUE(IsRed(At(620, 360)));
    EXPECT_TRUE(IsRed(At(600, 390)));
}

TEST_F(ClipRectTest, NestedRectanglesIntersectAndAnEmptyOneHidesEverything) {
    GameObject* outer = GameObject::Create("Outer");
    outer->AddComponent<ClipRect>()->size = {2, 2};
    GameObject* inner = GameObject::Create("Inner", outer);
    inner->transform.localPosition = {1, 0, 0};
    auto* innerClip = inner->AddComponent<ClipRect>();
    // The outer rectangle spans x -1 to 1 and the inner one 0 to 2, which leaves 0 to 1 in common.
    innerClip->size = {2, 2};  // together: x 0..1
    GameObject* cell = GameObject::Create("Cell", inner);
    cell->transform.localPosition = {-1, 0, 0};
    cell->AddComponent<SpriteRenderer>()->sprite = Solid({1, 0, 0, 1});
    engine->Tick(0.02);
    backend->Render();
    // Each of the two black probes lies inside just one rectangle: pixel 620 is x -0.2, within the
    // outer only, and pixel 760 is x 1.2, within the inner only. Using either rectangle alone
    // would turn one of them red.
    EXPECT_TRUE(IsRed(At(690, 360)));
    EXPECT_FALSE(IsRed(At(620, 360)));
    EXPECT_FALSE(IsRed(At(760, 360)));

    // An empty rectangle means that nothing is drawn, not that clipping is off.
    innerClip->size = {0, 0};
    backend->Render();
    EXPECT_FALSE(IsRed(At(690, 360)));
}

TEST_F(ClipRectTest, AnInterfaceElementClipsItsChildrenToItsRectangle) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* view = GameObject::Create("View", canvas);
    view->AddComponent<UIRect>()->Place({0.5f, 0.5f}, {0, 0}, {200, 100});
    // No size is set here; the clip follows the element's own rectangle, which is 200 by 100
    // around the centre, so x 540 to 740 and y 310 to 410.
    view->AddComponent<ClipRect>();
    GameObject* content = GameObject::Create("Content", view);
    content->AddComponent<UIRect>()->Place({0.5f, 0.5f}, {0, 0}, {600, 400});
    content->AddComponent<UIImage>()->color = {1, 0, 0, 1};
    GameObject* after = GameObject::Create("After", canvas);
    // Placed near the lower left corner, far outside the view, so a clip still in force after the
    // view was drawn would hide it.
    after->AddComponent<UIRect>()->Place({0, 0}, {50, 50}, {40, 40});
    after->AddComponent<UIImage>()->color = {1, 0, 0, 1};
    engine->Tick(0.02);
    backend->Render();
    EXPECT_TRUE(IsRed(At(640, 360)));
    // Five pixels inside the corner at (740, 410); the next two probes lie ten pixels beyond the
    // right and the top edge, where the content itself still reaches.
    EXPECT_TRUE(IsRed(At(735, 405)));
    EXPECT_FALSE(IsRed(At(750, 360)));
    EXPECT_FALSE(IsRed(At(640, 420)));
    EXPECT_TRUE(IsRed(At(70, 70)));  // what follows the clipped element is drawn in full
}

}  // namespace
