/*
 * Drives the spin and auto-spin buttons and checks which events a press raises, in what order, and
 * what the buttons show. The first fixture puts the spin button on a canvas and mostly calls its
 * pointer methods directly; the second stands both buttons in the world and feeds them injected
 * mouse input. Both fixtures write event names into one list, so a test compares the whole
 * sequence and an extra or missing event fails it. Press length is counted in frames of fixed
 * length, so a long press needs enough ticks between press and release.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/InputSystem.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/UIButton.h"
#include "platform/UIEventSystem.h"
#include "platform/UIImage.h"
#include "platform/UIRect.h"
#include "platform/UIText.h"
#include "spin/AutoSpinButtonBehavior.h"
#include "spin/SlotControls.h"
#include "spin/SpinButtonBehavior.h"
#include "ui/SceneButton.h"
#include "ui/TouchPadS.h"

using namespace Norq;

namespace {

// A spin and an auto-spin button in the middle of the screen, bound to controls that never start
// (they wait for a wallet), so that only the buttons act.
class SpinButtonsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine = std::make_unique<Engine>();
        Log::SetSink([](LogLevel, std::string_view) {});
        // Each tick now lasts 0.1 s whatever the real time, so hold times can be given as frame
        // counts: 20 ticks are about 2 s.
        engine->SetFrameClock(std::make_unique<FixedFrameClock>(0.1));
        controls = GameObject::Create("Controls")->AddComponent<SlotControls>();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* spin = GameObject::Create("Spin", canvas);
        spin->AddComponent<UIRect>()->Place({0.5f, 0.5f}, {0, 0}, {100, 100});
        spin->AddComponent<UIImage>();
        uiButton = spin->AddComponent<UIButton>();
        button = spin->AddComponent<SpinButtonBehavior>();
        button->slotControls = controls;
        GameObject* hint = GameObject::Create("Hint", canvas);
        hint->AddComponent<UIRect>()->Place({0.5f, 0.5f}, {0, -100}, {200, 30});
        button->autoText = hint->AddComponent<UIText>();
        record(button->ClickEvent, "click");
        record(button->LongPressClickEvent, "long click");
        record(button->PointerDownEvent, "down");
        record(button->LongPointerDownEvent, "long down");
        engine->Tick();
    }
    void TearDown() override {
        // The connections go while the engine, and with it the buttons they listen to, still
        // exists.
        hooks.clear();
        engine.reset();
    }
    // The name is captured by value because the handler runs long after this call has returned.
    // The connection is kept in hooks for the length of the test.
    void record(Event<>& e, std::string name) {
        hooks.push_back(e.Connect([this, name] { events.push_back(name); }));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Tick();
    }
    std::string Hint() const { return button->autoText->text; }

    std::unique_ptr<Engine> engine;
    SlotControls* controls = nullptr;
    UIButton* uiButton = nullptr;
    SpinButtonBehavior* button = nullptr;
    std::vector<Connection> hooks;
    std::vector<std::string> events;
};

TEST_F(SpinButtonsTest, ShortPressThroughThePointerClicks) {
    EXPECT_EQ(Hint(), "Hold for AutoSpin");
    UIEventSystem input;
    // The point is the middle of the screen, inside the 100 by 100 button. Three frames make a
    // press of 0.3 s, well short of a long one.
    input.PointerDown(0, {640, 360});
    Frames(3);
    input.PointerUp(0, {640, 360});
    EXPECT_EQ(events, (std::vector<std::string>{"down", "click"}));
}

TEST_F(SpinButtonsTest, ExactlyTwoSecondsIsNotYetALongPress) {
    button->PointerDown();
    Frames(20);  // 20 steps of 0.1 s add up to a hair over 2 s in floating point
    EXPECT_FALSE(button->longPress);
    EXPECT_EQ(Hint(), "Hold for AutoSpin");
    Frames(1);
    EXPECT_TRUE(button->longPress);
    // The hint says auto before the release, since the release will switch auto mode on.
    EXPECT_EQ(Hint(), "AUTO");
    // Holding on for another second must not raise a second "long down"; the list below has just
    // one.
    Frames(10);
    button->PointerUp();
    EXPECT_EQ(events, (std::vector<std::string>{"down", "long down", "long click"}));
    EXPECT_FALSE(button->longPress);
    EXPECT_EQ(Hint(), "Hold for AutoSpin");  // the controls are not in auto mode
}

TEST_F(SpinButtonsTest, WithoutHoldToAutoSpinALongPressLeavesTheHint) {
    // The switch affects only the hint: the long press events are still raised, as the list below
    // shows.
    controls->holdToAutoSpin = false;
    button->PointerDown();
    Frames(25);
    EXPECT_EQ(Hint(), "Hold for AutoSpin");
    button->PointerUp();
    EXPECT_EQ(events, (std::vector<std::string>{"down", "long down", "long click"}));
}

TEST_F(SpinButtonsTest, SlidingOffBeforeTwoSecondsEndsTheWatcher) {
    button->PointerDown();
    Frames(10);
    // The pointer leaves after 1 s and the release comes 4 s later. Without the exit ending the
    // watch, the press would turn long at about 2 s and the list would hold "long down".
    button->PointerExit();
    Frames(40);
    button->PointerUp();
    EXPECT_EQ(events, (std::vector<std::string>{"down", "click"}));
}

TEST_F(SpinButtonsTest, ADisabledButtonRaisesNothing) {
    button->SetInteractable(false);
    // The call on the behavior also has to reach the UIButton on the same object.
    EXPECT_FALSE(uiButton->interactable);
    button->PointerDown();
    Frames(25);
    button->PointerUp();
    EXPECT_TRUE(events.empty());

    // A press that became long on a button disabled meanwhile raises nothing on release.
    button->SetInteractable(true);
    button->PointerDown();
    Frames(25);
    // The press passed 2 s while the button was usable, so "long down" is already in the list.
    // Only the "long click" of the release is held back.
    button->SetInteractable(false);
    button->PointerUp();
    EXPECT_EQ(events, (std::vector<std::string>{"down", "long down"}));
}

TEST_F(SpinButtonsTest, HintFollowsAutoMode) {
    // The hint is read straight after each change of mode, with no tick between, so it has to
    // change within the call itself.
    controls->SetAutoSpinsMode();
    EXPECT_EQ(Hint(), "AUTO");
    controls->ResetAutoSpinsMode();
    EXPECT_EQ(Hint(), "Hold for AutoSpin");
}

TEST_F(SpinButtonsTest, AutoSpinButtonLooksHeldWhileAutoModeIsOn) {
    GameObject* g = GameObject::Create("Auto");
    g->AddComponent<UIRect>();
    auto* image = g->AddComponent<UIImage>();
    auto normal = MakeSprite("auto", "sprites/button_auto.svg");
    auto pressed = MakeSprite("auto pressed", "sprites/button_auto_pressed.svg");
    image->sprite = normal;
    auto* ui = g->AddComponent<UIButton>();
    // The pressed sprite belongs to the UIButton while the image keeps the normal one. The test
    // therefore compares activeSprite, the sprite being shown, and not the image's sprite field.
    ui->pressedSprite = pressed;
    auto* autoButton = g->AddComponent<AutoSpinButtonBehavior>();
    autoButton->slotControls = controls;
    int clicks = 0;
    Connection c = autoButton->ClickEvent.Connect([&] { ++clicks; });
    Frames(1);
    EXPECT_EQ(image->activeSprite(), normal);

    controls->SetAutoSpinsMode();
    // Here a frame passes after each change of mode before the look is read, unlike the hint test,
    // which reads at once.
    Frames(1);
    EXPECT_EQ(image->activeSprite(), pressed);
    EXPECT_TRUE(autoButton->auto_);
    controls->ResetAutoSpinsMode();
    Frames(1);
    EXPECT_EQ(image->activeSprite(), normal);

    // This button clicks on release, so the count stays 0 during the press and becomes 1 with
    // PointerUp. Once it is disabled, a further release leaves the count at 1.
    autoButton->PointerDown();
    EXPECT_EQ(clicks, 0);  // nothing on press
    autoButton->PointerUp();
    EXPECT_EQ(clicks, 1);
    autoButton->SetInteractable(false);
    autoButton->PointerUp();
    EXPECT_EQ(clicks, 1);
}

// The same buttons in the world: scene buttons under a touch pad, pressed through the mouse. The
// camera shows 72 screen points a world unit, the origin in the middle of the screen.
class SceneSpinButtonsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetSink([](LogLevel, std::string_view) {});
        engine->SetFrameClock(std::make_unique<FixedFrameClock>(0.1));
        input.Attach(*engine);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform.localPosition = {0, 0, -10};
        // The size is half the visible height in world units, so 10 units fill the 720 points of
        // the screen, which gives the 72 points a unit used by Screen.
        cam->AddComponent<Camera>()->orthographicSize = 5;
        GameObject::Create("TouchPad")->AddComponent<TouchPadS>();
        controls = GameObject::Create("Controls")->AddComponent<SlotControls>();

        GameObject* spin = WorldButton("Spin", 0);
        spinButton = spin->AddComponent<SpinButtonBehavior>();
        spinButton->slotControls = controls;
        // The "long down" event is not recorded in this fixture, which is why the lists for long
        // presses below go from "down" to "long click".
        record(spinButton->ClickEvent, "click");
        record(spinButton->LongPressClickEvent, "long click");
        record(spinButton->PointerDownEvent, "down");
        GameObject* autoSpin = WorldButton("Auto", -3);
        autoButton = autoSpin->AddComponent<AutoSpinButtonBehavior>();
        autoButton->slotControls = controls;
        record(autoButton->ClickEvent, "auto click");
        engine->Tick();
    }
    void TearDown() override {
        hooks.clear();
        engine.reset();
    }
    static GameObject* WorldButton(const std::string& name, float x) {
        GameObject* g = GameObject::Create(name);
        g->transform.localPosition = {x, 0, 0};
        // The boxes are 2 units wide, so the spin button covers x from -1 to 1 and the auto button
        // from -4 to -2. A pointer at x = 5 is off both.
        g->AddComponent<BoxCollider2D>()->size = {2, 2};
        g->AddComponent<SceneButton>();
        return g;
    }
    // Turns a world x at height 0 into a screen point: -3 becomes 640 - 216 = 424.
    static Vector2 Screen(float x) { return {640 + x * 72, 360}; }
    void record(Event<>& e, std::string name) {
        hooks.push_back(e.Connect([this, name] { events.push_back(name); }));
    }
    // The tick after the injected event lets the engine handle it, and adds 0.1 s to the hold.
    void Down(float x) {
        input.InjectPointerDown(Screen(x));
        engine->Tick();
    }
    void Move(float x) {
        input.InjectPointerMove(Screen(x));
        engine->Tick();
    }
    void Up(float x) {
        // The pointer is moved first, so that it already stands at the release point when the
        // button goes up.
        input.InjectPointerMove(Screen(x));
        input.InjectPointerUp(Screen(x));
        engine->Tick();
    }

    // Made first: the input system belongs to it.
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    InputSystem input;
    SlotControls* controls = nullptr;
    SpinButtonBehavior* spinButton = nullptr;
    AutoSpinButtonBehavior* autoButton = nullptr;
    std::vector<Connection> hooks;
    std::vector<std::string> events;
};

TEST_F(SceneSpinButtonsTest, ATapIsOnePressAndOneRelease) {
    Down(0);
    Up(0);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "click"}));
    events.clear();
    Down(-3);
    Up(-3);
    // The auto button adds a single entry, because only its click is recorded.
    EXPECT_EQ(events, std::vector<std::string>{"auto click"});
}

TEST_F(SceneSpinButtonsTest, SlidingOffStillEndsThePressWithItsClick) {
    Down(0);
    // The list is compared only after the release, so it fixes that leaving and releasing together
    // give one click, not which of the two raises it.
    Move(5);
    Up(5);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "click"}));
    events.clear();

    // Held long on the button, then slid off: the release is the long press's click.
    Down(0);
    // These 25 ticks hold the press for 2.5 s on the button, past the 2 s limit, before the
    // pointer slides off.
    for (int i = 0; i < 25; ++i) engine->Tick();
    Move(5);
    Up(5);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "long click"}));
    events.clear();

    Down(-3);
    Move(5);
    Up(5);
    EXPECT_EQ(events, std::vector<std::string>{"auto click"});
    events.clear();

    // A touch that began elsewhere and ends on a button is no press of it.
    Down(5);
    // The pointer is already down when it reaches the spin button, and it is released there.
    // Neither a "down" nor a click may follow.
    Move(0);
    Up(0);
    EXPECT_TRUE(events.empty());
}

}  // namespace
