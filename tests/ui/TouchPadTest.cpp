/*
 * Feeds made-up pointer input through the engine and checks which messages the touch pads send to
 * shapes in the world, and in what order. Down, Move and Up inject input and run one frame; the
 * pad finds the shapes under the point, and each target writes what it receives into a shared log.
 * The same rules are checked for TouchPadS and for TouchPad, which sits on an interface surface.
 * Scene buttons are tested on top of these messages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/InputSystem.h"
#include "platform/SpriteRenderer.h"
#include "platform/UIImage.h"
#include "ui/SceneButton.h"
#include "ui/TouchManager.h"
#include "ui/TouchPad.h"
#include "ui/TouchPadS.h"

using namespace Norq;

namespace {

constexpr double kDt = 1.0 / 60.0;

// A camera that shows 10 world units over the 720 screen points: 72 points a unit, the world origin
// in the middle of the screen.
class TouchPadTest : public ::testing::Test {
protected:
    void SetUp() override {
        input.Attach(engine);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform.localPosition = {0, 0, -10};
        camera = cam->AddComponent<Camera>();
        // This is half the height of the view: 5 units up and 5 down make the 10 units mentioned
        // above.
        camera->orthographicSize = 5;
    }

    // Turns world units into screen points. The world point (2, 1) becomes (640 + 144, 360 + 72) =
    // (784, 432).
    static Vector2 Screen(float x, float y) { return {640 + x * 72, 360 + y * 72}; }

    // A touchable box that writes every message it gets into the log.
    GameObject* Target(const std::string& name, float x, float y, float z = 0) {
        GameObject* g = GameObject::Create(name);
        g->transform.localPosition = {x, y, z};
        g->AddComponent<BoxCollider2D>()->size = {1, 1};
        auto* t = g->AddComponent<TouchPadMessageTarget>();
        // Builds one listener per message. The name is captured by value because the listeners
        // outlive this call, and what can stay a bare pointer because it points to a string
        // literal.
        auto note = [this, name](const char* what) {
            return [this, name, what](TouchPadEventArgs&) { log.push_back(name + " " + what); };
        };
        t->PointerDownEvent.AddPermanent(note("down"));
        t->DragBeginEvent.AddPermanent(note("begin"));
        t->DragEvent.AddPermanent(note("drag"));
        t->DragEnterEvent.AddPermanent(note("enter"));
        t->DragExitEvent.AddPermanent(note("exit"));
        t->PointerUpEvent.AddPermanent(note("up"));
        t->DragDropEvent.AddPermanent(note("drop"));
        return g;
    }
    TouchPadS* Pad() { return GameObject::Create("touch pad")->AddComponent<TouchPadS>(); }

    // Injected input takes effect in the Tick that follows, so one call stands for one frame and
    // its messages are in the log on return.
    void Down(Vector2 p, int id = InputSystem::kMouse) {
        input.InjectPointerDown(p, id);
        engine.Tick(kDt);
    }
    void Move(Vector2 p, int id = InputSystem::kMouse) {
        input.InjectPointerMove(p, id);
        engine.Tick(kDt);
    }
    void Up(Vector2 p, int id = InputSystem::kMouse) {
        // The move comes first so that the release happens at p. Both belong to one frame, so a
        // jump to a new place is handled together with the release.
        input.InjectPointerMove(p, id);
        input.InjectPointerUp(p, id);
        engine.Tick(kDt);
    }

    // Members are destroyed in reverse order, so the input system goes before the engine it is
    // attached to.
    Engine engine;
    InputSystem input;
    Camera* camera = nullptr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(TouchPadTest, ATapReachesTheSpriteButtonUnderIt) {
    Pad();
    GameObject* g = GameObject::Create("button");
    g->transform.localPosition = {2, 1, 0};
    // The box covers x from 1 to 3 and y from 0.5 to 1.5. The tap at (2.8, 1.3) is near a corner
    // but inside, and the one at x = 4 misses.
    g->AddComponent<BoxCollider2D>()->size = {2, 1};
    auto* renderer = g->AddComponent<SpriteRenderer>();
    auto* button = g->AddComponent<SceneButton>();
    button->normalSprite = MakeSprite("normal", "sprites/button_spin.svg");
    button->pressedSprite = MakeSprite("pressed", "sprites/button_spin_pressed.svg");
    renderer->sprite = button->normalSprite;
    std::vector<SceneButton*> clicked;
    int clicks = 0;
    button->clickEvent.AddPermanent([&] { ++clicks; });
    button->clickEventAction = [&](SceneButton* b) { clicked.push_back(b); };
    engine.Tick(kDt);

    Down(Screen(2.8f, 1.3f));
    EXPECT_TRUE(button->pDown);
    EXPECT_EQ(renderer->sprite, button->pressedSprite);
    Up(Screen(2.8f, 1.3f));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(clicked, std::vector<SceneButton*>{button});
    EXPECT_EQ(renderer->sprite, button->normalSprite);
    EXPECT_FALSE(button->Pressed());
    // The pad keeps the position of the last touch, so it can still be read after the release,
    // here turned back into world units.
    EXPECT_NEAR(TouchPadS::Instance()->tpea.WorldPos().x, 2.8f, 1e-4);

    Down(Screen(4, 1.3f));
    Up(Screen(4, 1.3f));
    EXPECT_EQ(clicks, 1) << "a tap beside it";
    button->interactable = false;
    Down(Screen(2, 1));
    Up(Screen(2, 1));
    EXPECT_EQ(clicks, 1) << "not while it is not interactable";
}

TEST_F(TouchPadTest, OnlyTheFirstOfOverlappingShapesUnlessAllAreAskedFor) {
    TouchPadS* pad = Pad();
    // The boxes are one unit wide and lie at the same depth, so x = 0.2 is inside all three. The
    // messages go to A although the centre of B is right under the finger.
    Target("A", 0, 0);
    Target("B", 0.2f, 0);
    Target("C", 0.4f, 0);
    engine.Tick(kDt);
    Down(Screen(0.2f, 0));
    Up(Screen(0.2f, 0));
    EXPECT_EQ(log, (Log{"A down", "A up", "A drop"}));

    log.clear();
    // Takes effect with the next press. All the shapes now get the message, and firstSelected
    // still names the first one.
    pad->onlyTopCollider = false;
    Down(Screen(0.2f, 0));
    EXPECT_EQ(log, (Log{"A down", "B down", "C down"}));
    EXPECT_EQ(pad->tpea.firstSelected->gameObject()->name, "A");
}

TEST_F(TouchPadTest, InterfaceInFrontOfAShapeKeepsTheTouchFromIt) {
    Pad();
    Target("A", 0, 0);
    // Far behind the world (a camera canvas 100 units out): it does not cover the shape.
    GameObject* far = GameObject::Create("far canvas");
    auto* farCanvas = far->AddComponent<Canvas>();
    farCanvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    // The camera stands at z = -10, so the shape at z = 0 is 10 units away and well in front of
    // this canvas. Being part of the interface is not enough to block a touch; it has to be nearer
    // than the shape.
    farCanvas->planeDistance = 100;
    farCanvas->worldCamera = camera;
    GameObject* backdrop = GameObject::Create("backdrop", far);
    backdrop->AddComponent<UIRect>()->Fill();
    backdrop->AddComponent<UIImage>();
    engine.Tick(kDt);
    Down(Screen(0, 0));
    Up(Screen(0, 0));
    EXPECT_FALSE(log.empty());

    log.clear();
    GameObject* overlay = GameObject::Create("overlay");
    overlay->AddComponent<Canvas>()->sortingOrder = 5;
    GameObject* panel = GameObject::Create("panel", overlay);
    panel->AddComponent<UIRect>()->Place({0.5f, 0.5f}, {0, 0}, {300, 300});
    panel->AddComponent<UIImage>();
    engine.Tick(kDt);
    Down(Screen(0, 0));
    Up(Screen(0, 0));
    EXPECT_TRUE(log.empty()) << "the panel covers the shape";
}

TEST_F(TouchPadTest, DraggingFromOneShapeOntoAnotherExitsTheFirstAndEntersTheSecondInOneFrame) {
    Pad();
    Target("A", -2, 0);
    Target("B", 2, 0);
    engine.Tick(kDt);
    Down(Screen(-2, 0));
    // A covers x from -2.5 to -1.5, so this move stays on it. The first movement sends the begin
    // and the first drag in the same frame.
    Move(Screen(-1.8f, 0));
    EXPECT_EQ(log, (Log{"A down", "A begin", "A drag"}));
    log.clear();
    Move(Screen(2, 0));
    // The finger skips the gap between the shapes. The exit comes before the enter, and B gets no
    // drag in the frame in which it is entered.
    EXPECT_EQ(log, (Log{"A exit", "B enter"}));
    log.clear();
    engine.Tick(kDt);
    EXPECT_TRUE(log.empty()) << "a finger that rests sends nothing";
    Move(Screen(2.3f, 0.1f));
    EXPECT_EQ(log, (Log{"B drag"}));
    // The finger moved 0.3 units across and 0.1 up, so the larger x part decides the axis.
    EXPECT_EQ(TouchPadS::Instance()->tpea.PriorAxe(), (Vector2{1, 0}));
    log.clear();
    Up(Screen(2.3f, 0.1f));
    // A was left earlier and gets nothing more, neither an up nor a drop.
    EXPECT_EQ(log, (Log{"B up", "B drop"})) << "a shape in both lists gets its up once";
    EXPECT_TRUE(TouchPadS::Instance()->hitList.empty());
}

TEST_F(TouchPadTest, AToggleFlipsOnTouchDownAndClicksOnRelease) {
    Pad();
    GameObject* g = GameObject::Create("toggle");
    g->AddComponent<BoxCollider2D>();
    auto* button = g->AddComponent<SceneButton>();
    button->canFixed = true;
    int clicks = 0;
    button->clickEvent.AddPermanent([&] { ++clicks; });
    engine.Tick(kDt);
    Down(Screen(0, 0));
    EXPECT_TRUE(button->Pressed());
    EXPECT_EQ(clicks, 0);
    Up(Screen(0, 0));
    EXPECT_TRUE(button->Pressed()) << "it stays down";
    EXPECT_EQ(clicks, 1) << "one click per release";
    // The second press flips the state back to released, and the click again follows on the
    // release, so two taps make two clicks.
    Down(Screen(0, 0));
    Up(Screen(0, 0));
    EXPECT_FALSE(button->Pressed());
    EXPECT_EQ(clicks, 2);
}

TEST_F(TouchPadTest, DraggingOffAButtonCancelsItsPressAndClick) {
    Pad();
    GameObject* g = GameObject::Create("button");
    auto* renderer = g->AddComponent<SpriteRenderer>();
    g->AddComponent<BoxCollider2D>();
    auto* button = g->AddComponent<SceneButton>();
    button->normalSprite = MakeSprite("normal", "sprites/button_spin.svg");
    button->pressedSprite = MakeSprite("pressed", "sprites/button_spin_pressed.svg");
    int clicks = 0;
    button->clickEvent.AddPermanent([&] { ++clicks; });
    engine.Tick(kDt);
    Down(Screen(0, 0));
    Move(Screen(3, 0));
    // Leaving the button clears its press at once, without waiting for the release, so the later
    // up at x = 3 finds nothing to click.
    EXPECT_FALSE(button->pDown);
    EXPECT_EQ(renderer->sprite, button->normalSprite);
    Up(Screen(3, 0));
    EXPECT_EQ(clicks, 0);

    // A press that began elsewhere and ends on the button is no click either.
    Down(Screen(3, 0));
    // Entering with the finger already down does not count as a press, so the release over the
    // button has no press to complete.
    Move(Screen(0, 0));
    Up(Screen(0, 0));
    EXPECT_EQ(clicks, 0);
}

TEST_F(TouchPadTest, AReleaseWhileInactiveOwesItsUpUntilTheNextFrame) {
    TouchPadS* pad = Pad();
    Target("A", 0, 0);
    engine.Tick(kDt);
    Down(Screen(0, 0));
    Move(Screen(0.1f, 0));  // dragged on it: the shape is in both lists
    pad->SetTouchActivity(false);
    // Cleared after the pad is switched off, so the log shows just what the release itself causes.
    log.clear();
    Up(Screen(0, 0));
    EXPECT_TRUE(log.empty());
    // The pointer is still held in the release frame. The next frame sends the missing up, a
    // single one although the shape is in both lists and with no drop, and then frees the pointer
    // by setting it to -1.
    EXPECT_EQ(pad->pointerID, TouchPadBase::kMousePointerID);
    engine.Tick(kDt);
    EXPECT_EQ(log, (Log{"A up"}));
    EXPECT_EQ(pad->pointerID, -1);
    log.clear();
    Down(Screen(0, 0));
    Up(Screen(0, 0));
    EXPECT_TRUE(log.empty()) << "inactive: no messages";
}

TEST_F(TouchPadTest, FingersWorkWithoutTheSimulatedMouse) {
    // Otherwise a finger would also be reported as a mouse. With this off, the pad has to follow
    // the finger by its own id, which is 0 here.
    Input::SetSimulateMouseWithTouches(false);
    TouchPadS* pad = Pad();
    Target("A", 0, 0);
    Target("B", 2, 0);
    std::vector<int> downs;
    pad->ScreenPointerDownEvent.AddPermanent(
        [&](TouchPadEventArgs& e) { downs.push_back(static_cast<int>(e.touchPos.x)); });
    engine.Tick(kDt);
    Down(Screen(0, 0), 0);
    EXPECT_EQ(pad->pointerID, 0);
    Move(Screen(2, 0), 0);
    Up(Screen(2, 0), 0);
    // The move leaves A straight away, so A gets a begin and an exit but no drag. The one screen
    // event carries the centre of the screen, 640 points across.
    EXPECT_EQ(log, (Log{"A down", "A begin", "A exit", "B enter", "B up", "B drop"}));
    EXPECT_EQ(downs, std::vector<int>{640});
}

TEST_F(TouchPadTest, TheEventDrivenPadFollowsTheSameRules) {
    // Behind everything, far from the camera, so that only what the interface does not catch lands here.
    GameObject* far = GameObject::Create("touch canvas");
    auto* canvas = far->AddComponent<Canvas>();
    canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    canvas->planeDistance = 100;
    canvas->worldCamera = camera;
    canvas->sortingOrder = -10;
    GameObject* surface = GameObject::Create("surface", far);
    surface->AddComponent<UIRect>()->Fill();
    // Fully transparent, but still an image that catches the pointer, which is how the pad on this
    // surface gets its events.
    surface->AddComponent<UIImage>()->color = Color::clear();
    auto* pad = surface->AddComponent<TouchPad>();
    Target("A", -2, 0);
    Target("B", 2, 0);
    engine.Tick(kDt);
    EXPECT_EQ(TouchPad::Instance(), pad);

    Down(Screen(-2, 0));
    EXPECT_EQ(pad->pointerID, TouchPadBase::kMousePointerID);
    // The point (0, 0) lies between the shapes, so A gets its exit here and B its enter one frame
    // later. The log reads the same as for a direct jump.
    Move(Screen(0, 0));
    Move(Screen(2, 0));
    Up(Screen(2, 0));
    EXPECT_EQ(log, (Log{"A down", "A begin", "A exit", "B enter", "B up", "B drop"}));
    EXPECT_FALSE(pad->IsTouched);
}

TEST(TouchManagerTest, OnlyHandheldsAreMobile) {
    Engine engine;
    // Setting the platform by name keeps the result independent of the machine that runs the test.
    Application::SetPlatform("Android");
    EXPECT_TRUE(TouchManager::IsMobileDevice());
    Application::SetPlatform("Linux");
    EXPECT_FALSE(TouchManager::IsMobileDevice());
}
