/*
 * Exercises a button, a toggle, a slider and the layout beneath them by injecting pointer events
 * and reading what the controls report. The input system is attached to the engine, so a test
 * injects, runs a frame, and only then checks. The button tests share a fixture whose handlers
 * count clicks, presses, releases and exits into its own fields. Positions are screen points on a
 * canvas of 1280 by 720, so the expected numbers follow from anchors, offsets and sizes. The last
 * test puts the button inside a parent that records drags, to tell taps from swipes.
 */
#include <gtest/gtest.h>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/InputSystem.h"
#include "platform/UIButton.h"
#include "platform/UISlider.h"
#include "platform/UIToggle.h"

using namespace Norq;

namespace {

// A canvas with a 200x100 button in the middle of the screen, fed by an input system with
// synthetic pointer events.
class UIButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        input.Attach(engine);
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* b = GameObject::Create("Spin", canvas);
        // Centred on 640, 360, the button covers x 540 to 740 and y 310 to 410. The points used in
        // the tests are chosen against these edges.
        b->AddComponent<UIRect>()->Place({0.5f, 0.5f}, {0, 0}, {200, 100});
        b->AddComponent<UIImage>();
        button = b->AddComponent<UIButton>();
        button->onClick.AddPermanent([this] { ++clicks; });
        button->onPointerDown.AddPermanent([this](const PointerEventData&) { ++downs; });
        button->onPointerUp.AddPermanent([this](const PointerEventData&) { ++ups; });
        button->onPointerExit.AddPermanent([this](const PointerEventData&) { ++exits; });
        engine.Tick();
    }
    // The press gets a frame of its own, so it is handled before the pointer travels. The move and
    // the release then share the next frame, with the move first so that the pointer is already at
    // the release point when it lifts.
    void Press(Vector2 down, Vector2 up, int pointer = InputSystem::kMouse) {
        input.InjectPointerDown(down, pointer);
        engine.Tick();
        input.InjectPointerMove(up, pointer);
        input.InjectPointerUp(up, pointer);
        engine.Tick();
    }

    // Members are destroyed in reverse order, so the input system goes before the engine it is
    // attached to.
    Engine engine;
    InputSystem input;
    GameObject* canvas = nullptr;
    UIButton* button = nullptr;
    int clicks = 0, downs = 0, ups = 0, exits = 0;
};

TEST_F(UIButtonTest, ReleaseOverTheButtonClicksOnce) {
    // The pointer travels about 14 points, more than the drag threshold of 10, yet this still
    // clicks because nothing around the button takes drags.
    Press({640, 360}, {650, 370});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    // A further frame without input must not deliver the click again.
    engine.Tick();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIButtonTest, ReleaseOutsideRaisesUpAndExitButNoClick) {
    // 900, 600 is beyond both the right and the upper edge. The release is still reported to the
    // button that took the press.
    Press({640, 360}, {900, 600});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(exits, 1);
}

TEST_F(UIButtonTest, FingersClickLikeTheMouseAndShowThePress) {
    input.InjectPointerDown({600, 340}, 0);
    engine.Tick();
    EXPECT_TRUE(button->isPressed());
    // The fixture never assigns targetGraphic, so this also relies on the button having found a
    // graphic by itself.
    EXPECT_EQ(button->targetGraphic->tint, button->pressedColor);
    input.InjectPointerUp({600, 340}, 0);
    engine.Tick();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(exits, 1) << "a finger leaves the button when it lifts";
}

TEST_F(UIButtonTest, IgnoredWhileNotInteractableOrCovered) {
    button->SetInteractable(false);
    Press({640, 360}, {640, 360});
    // One sum covers all three counters, since none of them can go below zero.
    EXPECT_EQ(clicks + downs + ups, 0);
    button->SetInteractable(true);

    // A panel drawn later (a window) takes the pointer even where the button lies under it.
    GameObject* panel = GameObject::Create("Window", canvas);
    panel->AddComponent<UIRect>()->Fill();
    panel->AddComponent<UIImage>()->color = {0, 0, 0, 0.5f};
    // No frame has run since the panel was made, so the hit test has to see the hierarchy as it
    // stands now. Hits are listed front to back, and the first one gets the pointer.
    auto hits = UIEventSystem::RaycastAll({640, 360});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject, panel);
    EXPECT_EQ(hits[1].gameObject, button->gameObject());
    EXPECT_EQ(hits[0].distance, 0);
    Press({640, 360}, {640, 360});
    EXPECT_EQ(clicks, 0);

    panel->SetActive(false);
    Press({640, 360}, {640, 360});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIButtonTest, HitTestFollowsTheTransformAndParents) {
    // Moving, scaling and turning the transform moves the element (tweens work on it).
    button->transform().localPosition = {300, 0, 0};
    // The transform offset adds to the placed position: the centre moves from 640 to 940, so the
    // button covers x 840 to 1040 and its old middle is empty.
    EXPECT_TRUE(UIEventSystem::RaycastAll({640, 360}).empty());
    EXPECT_EQ(UIEventSystem::RaycastAll({940, 360}).size(), 1u);
    button->transform().localScale = {0, 0, 0};
    EXPECT_TRUE(UIEventSystem::RaycastAll({940, 360}).empty()) << "a window scaled to nothing takes no touch";
    button->transform().localScale = {1, 1, 1};
    button->transform().SetLocalEulerAngles({0, 0, 90});
    // Turned about its centre it covers x 890 to 990 and y 260 to 460. So 440 is now inside,
    // though above the old upper edge of 410, and x 1020 below is outside, though within the old
    // width.
    EXPECT_EQ(UIEventSystem::RaycastAll({940, 440}).size(), 1u) << "turned upright, it is 200 high";
    EXPECT_TRUE(UIEventSystem::RaycastAll({1020, 360}).empty());
}

TEST(UIRectTest, AnchorsPinAndStretchInsideTheParent) {
    Engine engine;
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* bar = GameObject::Create("bar", canvas);
    auto* r = bar->AddComponent<UIRect>();
    // The insets run left, lower, right, upper: 1280 - 30 gives 1250 and 720 - 40 gives 680.
    // Corner 0 has the smallest coordinates and corner 2 the largest.
    r->Fill(10, 20, 30, 40);
    Vector3 c[4];
    r->GetScreenCorners(c);
    EXPECT_FLOAT_EQ(c[0].x, 10);
    EXPECT_FLOAT_EQ(c[0].y, 20);
    EXPECT_FLOAT_EQ(c[2].x, 1250);
    EXPECT_FLOAT_EQ(c[2].y, 680);
    GameObject* corner = GameObject::Create("corner", bar);
    auto* k = corner->AddComponent<UIRect>();
    // The last argument is the pivot. With anchor and pivot both at 1, 1, the far corner sits 5
    // inside the parent's, at 1245, 675, and the size is taken back from there: 1245 - 50 = 1195
    // and 675 - 20 = 655.
    k->Place({1, 1}, {-5, -5}, {50, 20}, {1, 1});
    k->GetScreenCorners(c);
    EXPECT_FLOAT_EQ(c[2].x, 1245);
    EXPECT_FLOAT_EQ(c[2].y, 675);
    EXPECT_FLOAT_EQ(c[0].x, 1195);
    EXPECT_FLOAT_EQ(c[0].y, 655);
    EXPECT_EQ(k->canvas(), canvas->GetComponent<Canvas>());
}

TEST(UIControlsTest, ToggleFlipsAndSliderFollowsTheDrag) {
    Engine engine;
    InputSystem input;
    input.Attach(engine);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();

    GameObject* t = GameObject::Create("sound", canvas);
    t->AddComponent<UIRect>()->Place({0, 0}, {100, 100}, {80, 80});
    t->AddComponent<UIImage>();
    GameObject* check = GameObject::Create("check", t);
    check->AddComponent<UIRect>()->Fill();
    auto* mark = check->AddComponent<UIImage>();
    // The mark fills the whole toggle, so it is left out of hit testing and the pointer meets the
    // toggle's own image.
    mark->raycastTarget = false;
    auto* toggle = t->AddComponent<UIToggle>();
    toggle->graphic = mark;
    std::vector<bool> seen;
    toggle->onValueChanged.AddPermanent([&](bool on) { seen.push_back(on); });

    // Track from x 440 to 840 at y 200; the fill stretches from the left to the value.
    GameObject* s = GameObject::Create("volume", canvas);
    s->AddComponent<UIRect>()->Place({0.5f, 0}, {0, 200}, {400, 30});
    s->AddComponent<UIImage>();
    GameObject* fill = GameObject::Create("fill", s);
    auto* fillRect = fill->AddComponent<UIRect>();
    fillRect->Fill();
    fill->AddComponent<UIImage>()->raycastTarget = false;
    auto* slider = s->AddComponent<UISlider>();
    slider->fillRect = fillRect;
    std::vector<float> values;
    slider->onValueChanged.AddPermanent([&](float v) { values.push_back(v); });
    engine.Tick();

    input.InjectClick({100, 100});
    engine.RunFrames(2);
    EXPECT_TRUE(toggle->isOn);
    EXPECT_TRUE(mark->enabled());
    input.InjectClick({100, 100});
    engine.RunFrames(2);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_FALSE(mark->enabled());

    input.InjectPointerDown({540, 200});
    engine.Tick();
    // The value is the pointer's share of the track: (540 - 440) / 400 = 0.25, set by the press
    // alone before any drag.
    EXPECT_NEAR(slider->value, 0.25f, 1e-4);
    input.InjectPointerMove({543, 200});  // drags from the first pixel, no threshold
    input.InjectPointerMove({1000, 200});
    input.InjectPointerUp({1000, 200});
    engine.RunFrames(2);
    EXPECT_FLOAT_EQ(slider->value, 1);
    EXPECT_FLOAT_EQ(fillRect->anchorMax.x, 1);
    // One event for each distinct value: 0.25 from the press, 0.2575 at x 543, and 1 at x 1000,
    // which is past the end and clamped. The release at the same point adds none.
    EXPECT_EQ(values.size(), 3u);
    slider->SetValue(7);
    EXPECT_FLOAT_EQ(slider->value, 1) << "kept in range";
    EXPECT_EQ(values.size(), 3u) << "no change, no event";
}

}  // namespace

namespace {

// What a scrolling parent (a carousel) hears of a drag.
struct DragRecorder : Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
    int begins = 0, drags = 0, ends = 0;
    float travelled = 0;
    void OnBeginDrag(PointerEventData&) override { ++begins; }
    void OnDrag(PointerEventData&) override { ++drags; }
    void OnEndDrag(PointerEventData& e) override {
        ++ends;
        // Measures from the press point to the release point, not the length of the path, so a
        // swipe that goes out and returns gives a small number.
        travelled = e.position.x - e.pressPosition.x;
    }
    void Clear() { begins = drags = ends = 0, travelled = 0; }
};

}  // namespace

TEST_F(UIButtonTest, ADragOverAButtonInsideSomethingThatScrollsIsASwipeNotAClick) {
    // The button sits on a strip that takes drags.
    GameObject* strip = GameObject::Create("Strip", canvas);
    strip->AddComponent<UIRect>()->Fill();
    strip->AddComponent<UIImage>()->color = Color::clear();
    auto* recorder = strip->AddComponent<DragRecorder>();
    // The button has to stay under 640, 360 after changing parents, because every case below
    // presses there.
    button->gameObject()->SetParent(strip, true);
    engine.Tick();

    struct Case {
        const char* what;
        float dx;
        // The expected outcome of the case, not the fixture's counter of the same name.
        bool clicks;
    };
    // The event system's drag threshold is 10 points.
    const Case cases[] = {{"a tap", 0, true}, {"a tap that wobbles", 6, true}, {"a short swipe", 40, false},
                          {"a swipe off the button and back", 400, false}};
    for (const Case& c : cases) {
        clicks = downs = ups = 0;
        recorder->Clear();
        input.InjectPointerDown({640, 360}, 0);
        engine.Tick();
        // Four equal steps, 2 points off the press height. A dx of 6 ends about 6.3 points away,
        // under the threshold; 40 passes it but stays over the button; 400 ends at x 1040, well
        // outside.
        for (int i = 1; i <= 4; ++i) input.InjectPointerMove({640 + c.dx * i / 4, 362}, 0);
        engine.Tick();
        // Read while the finger is still down, so a swipe must have dropped the pressed look
        // before the release.
        EXPECT_EQ(button->isPressed(), c.clicks) << c.what << ": a swipe does not look pressed";
        // Brings the long swipe back over the button, 10 points from the press. Where the finger
        // lifts must not turn a drag that has begun into a click.
        if (c.dx > 100) input.InjectPointerMove({650, 362}, 0);
        input.InjectPointerUp(c.dx > 100 ? Vector2{650, 362} : Vector2{640 + c.dx, 362}, 0);
        engine.Tick();
        EXPECT_EQ(clicks, c.clicks ? 1 : 0) << c.what;
        EXPECT_EQ(downs, 1) << c.what;
        EXPECT_EQ(ups, 1) << c.what << ": the press ends once";
        EXPECT_EQ(recorder->ends, c.clicks ? 0 : 1) << c.what;
        if (!c.clicks) {
            EXPECT_EQ(recorder->begins, 1) << c.what << ": the strip sees the drag from its start";
            EXPECT_GE(recorder->drags, 1) << c.what;
            EXPECT_FLOAT_EQ(recorder->travelled, c.dx > 100 ? 10 : c.dx) << c.what;
        }
    }

    // A button that nothing around it scrolls keeps its drags: a finger that slides a little on the
    // spin button still spins.
    button->gameObject()->SetParent(canvas, true);
    // The strip fills the canvas, so it is hidden to keep it from covering the button or taking
    // the drag.
    strip->SetActive(false);
    engine.Tick();
    clicks = 0;
    input.InjectPointerDown({640, 360}, 0);
    engine.Tick();
    // 50 points sideways is far past the threshold but still short of the right edge at 740, so
    // the release lands on the button.
    input.InjectPointerMove({690, 370}, 0);
    input.InjectPointerUp({690, 370}, 0);
    engine.Tick();
    EXPECT_EQ(clicks, 1);
}
