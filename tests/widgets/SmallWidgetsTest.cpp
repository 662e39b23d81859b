/*
 * Checks a handful of small widgets, each in a scene of its own with just the objects it needs.
 * Components that act over time or on input are driven by Frames, which ticks the engine a given
 * number of times; the gradient, the FPS text and the setters are called directly and checked at
 * once. Within a test the steps build on each other, so settings made in one block still hold in
 * the next.
 */
#include <gtest/gtest.h>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/InputSystem.h"
#include "platform/SpriteRenderer.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "widgets/DelayDestroy.h"
#include "widgets/FPS.h"
#include "widgets/PrefabInstantiator.h"
#include "widgets/SceneObjectToggle.h"
#include "widgets/SortingLayers.h"
#include "widgets/SpriteText.h"
#include "widgets/ToggleButton.h"
#include "widgets/UIGradient.h"

using namespace Norq;

namespace {

// The engine is made afresh for each test, so objects and elapsed time do not carry over.
class SmallWidgetsTest : public ::testing::Test {
protected:
    void Frames(int n, double dt = 0.02) {
        for (int i = 0; i < n; ++i) engine.Tick(dt);
    }
    Engine engine;
};

}  // namespace

TEST_F(SmallWidgetsTest, ToggleButtonFlipsOnThePress) {
    InputSystem input;
    input.Attach(engine);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* b = GameObject::Create("Sound", canvas);
    b->AddComponent<UIRect>()->Place({0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* img = b->AddComponent<UIImage>();
    GameObject* label = GameObject::Create("Label", b);
    auto* text = label->AddComponent<UIText>();
    auto* toggle = b->AddComponent<ToggleButton>();
    toggle->onSprite = MakeSprite("on", "");
    toggle->offSprite = MakeSprite("off", "");
    toggle->onOffText = text;
    int clicks = 0;
    toggle->clickEvent.AddPermanent([&] { ++clicks; });
    // The first frame brings the picture and the label in line with the starting state, off, so
    // both sprites and the text must be assigned before it.
    Frames(1);
    EXPECT_EQ(img->sprite, toggle->offSprite);
    EXPECT_EQ(text->text, "OFF");

    input.InjectPointerDown({640, 360});
    Frames(1);
    EXPECT_TRUE(toggle->IsOn()) << "it answers on the press";
    EXPECT_EQ(img->sprite, toggle->onSprite);
    EXPECT_EQ(text->text, "ON");
    // The release must neither flip the toggle back nor fire the event again: one full press
    // counts as one click.
    input.InjectPointerUp({640, 360});
    Frames(1);
    EXPECT_EQ(clicks, 1);

    // Changes state and label at once, without a tick, and leaves clickEvent alone, so clicks
    // stays at 1.
    toggle->SetOnWithoutNotify(false);
    EXPECT_EQ(text->text, "OFF");
    EXPECT_EQ(clicks, 1);
    // A press elsewhere does nothing.
    input.InjectPointerDown({100, 100});
    Frames(1);
    input.InjectPointerUp({100, 100});
    Frames(1);
    EXPECT_FALSE(toggle->IsOn());
}

TEST_F(SmallWidgetsTest, GradientBlendsAcrossTheElement) {
    GameObject* g = GameObject::Create("Bar");
    auto* grad = g->AddComponent<UIGradient>();
    // A rectangle in one flat colour, so any difference between its corners comes from the
    // gradient.
    auto meshOf = [](Color c) {
        UIMesh m;
        m.AddRect(Rect{0, 0, 100, 50}, c);  // bottom left, top left, top right, bottom right
        return m;
    };
    {
        // White times the gradient is the gradient itself, so the corners show its two end colours
        // directly.
        UIMesh m = meshOf({1, 1, 1, 1});  // Multiply with black to white
        grad->ModifyMesh(m);
        EXPECT_EQ(m.vertices[0].color, (Color{0, 0, 0, 1}));
        EXPECT_EQ(m.vertices[2].color, (Color{1, 1, 1, 1}));
    }
    {
        grad->SetBlendMode(GBlend::Override);
        grad->SetGradientType(GType::Vertical);
        grad->SetOffset(0.5f);  // the top is at 0.5 of the gradient, the bottom below its start
        UIMesh m = meshOf({0.2f, 0.4f, 0.6f, 1});
        grad->ModifyMesh(m);
        EXPECT_EQ(m.vertices[0].color, (Color{0, 0, 0, 1}));
        // The blended colour is rounded to a 255-step scale: 0.5 * 255 = 127.5 rounds to 128, so
        // the corner holds 128/255 rather than exactly 0.5.
        const float half = std::round(0.5f * 255) / 255;
        EXPECT_EQ(m.vertices[1].color, (Color{half, half, half, 1}));
    }
    {
        // The gradient is still vertical from the block above. At the top 0.5 + 1 is cut to 1; at
        // the bottom 0.5 + 0 stays and is rounded to 128/255, while alpha, 0.5 + 1, is cut to 1.
        grad->SetBlendMode(GBlend::Add);
        grad->SetOffset(0);
        UIMesh m = meshOf({0.5f, 0.5f, 0.5f, 0.5f});
        grad->ModifyMesh(m);
        EXPECT_EQ(m.vertices[1].color, (Color{1, 1, 1, 1})) << "sums are clamped";
        EXPECT_EQ(m.vertices[0].color, (Color{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}));
    }
    UIMesh flat;
    // Both vertices share one point, so the mesh has zero height to divide by. Add is still in
    // force, and alpha 1 + 1 is cut to 1.
    flat.AddVertex({5, 5, 0}, Color{1, 1, 1, 1}, {});
    flat.AddVertex({5, 5, 0}, Color{1, 1, 1, 1}, {});
    grad->ModifyMesh(flat);  // no extent: the gradient's start, and no division by zero
    EXPECT_EQ(flat.vertices[0].color.a, 1);
}

TEST_F(SmallWidgetsTest, SpriteTextPutsItsRendererOnAValidLayer) {
    SortingLayers::Add(5, "Front");
    GameObject* g = GameObject::Create("Caption");
    auto* r = g->AddComponent<SpriteRenderer>();
    auto* s = g->AddComponent<SpriteText>();
    // No layer 42 has been added, so the renderer falls back to layer 0, and the negative order is
    // raised to 0. Fields set this way reach the renderer on the first frame.
    s->sortingLayerID = 42;
    s->sortingOrder = -3;
    Frames(1);
    EXPECT_EQ(r->sortingLayerID, 0);
    EXPECT_EQ(r->sortingOrder, 0);
    // The setters reach the renderer straight away, with no tick between call and check, and apply
    // the same limits.
    s->SetSortingLayerID(5);
    s->SetSortingOrder(7);
    EXPECT_EQ(r->sortingLayerID, 5);
    EXPECT_EQ(r->sortingOrder, 7);
    s->SetSortingLayerID(-1);
    s->SetSortingOrder(-1);
    EXPECT_EQ(r->sortingLayerID, 0);
    EXPECT_EQ(r->sortingOrder, 0);
}

TEST_F(SmallWidgetsTest, FpsReadout) {
    EXPECT_EQ(FPS::Format(1.0f / 60), "FPS: 60 (16.7 ms)");
    // Both numbers are padded to two digits before the point: 1 / 0.2 = 5 becomes 05, and 4 ms
    // becomes 04.0. A frame time of 0 gives zeros instead of a division.
    EXPECT_EQ(FPS::Format(0.2f), "FPS: 05 (200.0 ms)");
    EXPECT_EQ(FPS::Format(0.004f), "FPS: 250 (04.0 ms)");
    EXPECT_EQ(FPS::Format(0), "FPS: 00 (00.0 ms)");
    GameObject* g = GameObject::Create("Fps");
    auto* t = g->AddComponent<UIText>();
    auto* f = g->AddComponent<FPS>();
    f->fpsText = t;
    // Four seconds of even 0.02 s frames, which must read as 1 / 0.02 = 50 frames and 20.0 ms.
    Frames(200, 0.02);
    EXPECT_NEAR(f->deltaTime, 0.02f, 1e-4f);
    EXPECT_EQ(t->text, "FPS: 50 (20.0 ms)");
}

TEST_F(SmallWidgetsTest, OneLineComponents) {
    GameObject* spark = GameObject::Create("Spark");
    spark->AddComponent<DelayDestroy>()->time = 0.5f;
    // The weak handle turns false once the object is gone. The plain pointer gives no such sign
    // and must not be used after that.
    Weak<GameObject> sparkW(spark);
    // 20 frames are 0.4 s, short of the 0.5 s delay; ten more make 0.6 s and pass it.
    Frames(20);
    EXPECT_TRUE(sparkW);
    Frames(10);
    EXPECT_FALSE(sparkW);

    GameObject* panel = GameObject::Create("Panel");
    auto* toggle = panel->AddComponent<SceneObjectToggle>();
    toggle->Toggle();
    EXPECT_FALSE(panel->activeSelf());
    // The panel is inactive by now, so Toggle has to work on a switched-off object, or it could
    // never come back.
    toggle->Toggle();
    EXPECT_TRUE(panel->activeSelf());

    auto* maker = panel->AddComponent<PrefabInstantiator>();
    // With no prefab set the answer is null, not an empty object.
    EXPECT_EQ(maker->InstantiatePrefab(), nullptr);
    maker->prefab = Template("Coin", [](GameObject& root) { root.AddComponent<UIImage>(); });
    GameObject* coin = maker->InstantiatePrefab();
    ASSERT_NE(coin, nullptr);
    // The copy becomes a child of the object that holds the component.
    EXPECT_EQ(coin->parent(), panel);
    EXPECT_NE(coin->GetComponent<UIImage>(), nullptr);
}
