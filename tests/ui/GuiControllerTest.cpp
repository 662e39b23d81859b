/*
 * Drives the window manager frame by frame at 60 frames per second and checks windows from opening
 * to removal. The fixture builds an engine, an input system and an interface layer; a typical test
 * shows a template or message box through the manager, runs frames with Seconds and then looks at
 * the panel, the callbacks or the list of open windows. Opening and closing are animated, so a
 * check right after a call sees the start of a change and one made enough frames later sees its
 * end. Weak handles tell whether a window has been destroyed, since its raw pointer dangles by
 * then. The last test runs without the fixture because it needs scenes that build and drop the
 * layer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/UiBuilder.h"
#include "game/WindowTemplates.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/InputSystem.h"
#include "platform/SettingsStore.h"
#include "support/LogCapture.h"
#include "ui/GuiController.h"
#include "ui/GuiFader_v2.h"
#include "ui/IWindowManager.h"
#include "ui/ShowGuiPopUp.h"
#include "ui/ShowRandomGuiPopUp.h"
#include "ui/SoundMaster.h"

using namespace Norq;

namespace {

constexpr double kDt = 1.0 / 60.0;

// A plain window: a shade, a 400x200 panel with a button, and the given options.
Template PlainWindow(const std::string& name, WindowOpions options) {
    // The options are captured by copy because the template can run this builder after PlainWindow
    // has returned and its parameter is gone.
    return Template(name, [options](GameObject& root) {
        root.AddComponent<UIRect>()->Fill();
        root.AddComponent<PopUpsController>();
        auto* fader = root.AddComponent<GuiFader_v2>();
        fader->winOptions = options;
        UIImage* shade = UiBuilder::Shade(&root, "background", {0, 0, 0, 0.5f});
        UIImage* panel = UiBuilder::Panel(&root, "panel", {0.5f, 0.5f}, {0, 0}, {400, 200});
        UiBuilder::Button(panel->gameObject(), "ok", "green", "OK", {0.5f, 0.5f}, {0, 0}, {160, 70});
        // The fader works on these two rectangles. The panel must be the child named "panel",
        // since the tests look it up by that name to read its colour and box.
        fader->backGround = shade->gameObject()->GetComponent<UIRect>();
        fader->guiPanel = panel->gameObject()->GetComponent<UIRect>();
    });
}

WindowOpions Faded(Position at) {
    // Animations are left at their defaults, which the tests see as a fade in and a fade out; the
    // start position is the one thing that varies.
    WindowOpions o;
    o.instantiatePosition = at;
    return o;
}

// The interface layer a scene opens its windows on, as the scene builders make it.
GameObject* WindowLayer() {
    // The returned object is the child that carries the manager, not the canvas above it.
    // ASecondManagerRemovesItsObject depends on that, as it watches this very object disappear.
    GameObject* canvas = GameObject::Create("Window canvas");
    canvas->AddComponent<Canvas>()->sortingOrder = 100;
    GameObject* gui = UiBuilder::FullRect(canvas, "GUI");
    gui->AddComponent<GuiController>()->MessageWindowPrefab = WindowTemplates::MessageBox();
    return gui;
}

class GuiControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        input.Attach(engine);
        layer = WindowLayer();
        gui = layer->GetComponent<GuiController>();
        // One frame passes before the test body runs, so the new components have had their first
        // update when the manager is used.
        engine.Tick(kDt);
    }
    void Seconds(double s) {
        // Time is rounded to whole frames: 0.1 s gives 6 and 0.15 s gives 9. The added half keeps
        // a quotient such as 5.999 from being cut down to 5 frames.
        for (int i = 0, n = static_cast<int>(s / kDt + 0.5); i < n; ++i) engine.Tick(kDt);
    }
    static UIImage* PanelImage(PopUpsController* w) {
        return w->gameObject()->FindChild("panel")->GetComponent<UIImage>();
    }
    static UIButton* FirstButton(PopUpsController* w) {
        return w->gameObject()->GetComponentInChildren<UIButton>(true);
    }
    void Click(GameObject* target) {
        // The click is aimed at where the target is now, so a test waits for the window to come to
        // rest before clicking. Two frames then pass before the caller looks at the result.
        const Vector3 c = GuiFader_v2::BoxOf(target).center();
        input.InjectClick({c.x, c.y});
        engine.Tick(kDt);
        engine.Tick(kDt);
    }

    // Members are destroyed in reverse order, so the input system goes first, while the engine it
    // was attached to still exists.
    Engine engine;
    InputSystem input;
    GameObject* layer = nullptr;
    GuiController* gui = nullptr;
};

}  // namespace

TEST_F(GuiControllerTest, WindowFadesInTurnsItsControlsOnAndIsDestroyedAfterFadingOut) {
    int opened = 0, closed = 0;
    PopUpsController* w = gui->ShowPopUp(
        PlainWindow("Plain", Faded(Position::Center)), [&] { ++opened; }, [&] { ++closed; });
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->description, "Plain");
    EXPECT_FALSE(gui->HasNoPopUp());
    EXPECT_FALSE(FirstButton(w)->IsInteractable()) << "controls stay off while the window comes in";
    EXPECT_FLOAT_EQ(PanelImage(w)->color.a, 0);
    // Six frames in, the fade must be under way but unfinished, and the wide limits leave the
    // easing curve open. The nine frames that follow make 15, or 0.25 s, by which time it must be
    // complete.
    Seconds(0.1);
    EXPECT_GT(PanelImage(w)->color.a, 0.2f);
    EXPECT_LT(PanelImage(w)->color.a, 0.8f);
    EXPECT_FALSE(w->IsVisible());
    Seconds(0.15);
    EXPECT_FLOAT_EQ(PanelImage(w)->color.a, 1);
    EXPECT_TRUE(w->IsVisible());
    EXPECT_TRUE(FirstButton(w)->IsInteractable());
    EXPECT_EQ(opened, 1);
    EXPECT_FLOAT_EQ(w->gameObject()->FindChild("background")->GetComponent<UIImage>()->color.a, 0.5f)
        << "each element fades to its own alpha";

    // The handle turns null when the window is destroyed. From the second wait below, w may dangle
    // and must not be read.
    const Weak<PopUpsController> handle(w);
    w->CloseWindow();
    // A repeated close while the window is already fading must not add a second closed callback;
    // the count checked at the end is still 1.
    w->CloseWindow();
    EXPECT_FALSE(FirstButton(w)->IsInteractable());
    Seconds(0.1);
    ASSERT_TRUE(handle);
    EXPECT_FALSE(gui->HasNoPopUp()) << "a window that is closing still counts";
    EXPECT_EQ(closed, 0);
    Seconds(0.15);
    EXPECT_FALSE(handle);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(gui->HasNoPopUp());
    EXPECT_TRUE(gui->GetAllPopUps().empty());
}

TEST_F(GuiControllerTest, ASecondShowOrCloseOfTheSameWindowIsIgnored) {
    GameObject* sm = GameObject::Create("SoundMaster");
    auto* sound = sm->AddComponent<SoundMaster>();
    // The clip is assigned before the window is shown, because the sound being counted starts with
    // the opening.
    sound->openWindow = AudioClip::Load("sounds/window_open.wav");
    engine.Tick(kDt);
    PopUpsController* w = gui->ShowPopUp(PlainWindow("Plain", Faded(Position::Center)));
    int opens = 0;
    // Subscribing after ShowPopUp still catches the event, since it fires when the in-animation
    // ends. A restarted animation would raise the count to 2.
    w->OpenEvent.AddPermanent([&](PopUpsController*) { ++opens; });
    w->ShowWindow();
    w->ShowWindow(true);
    EXPECT_EQ(sound->ActiveEffects(), 1u) << "one open sound";
    Seconds(0.5);
    EXPECT_EQ(opens, 1) << "one in-animation";
}

TEST_F(GuiControllerTest, MessageBoxShowsOnlyTheButtonsWithCallbacksAndAnswersAfterItHasGone) {
    int cancelled = 0;
    Weak<PopUpsController> seenGone;
    bool goneWhenCalled = false;
    // The middle callback belongs to the cancel button. The nulls on either side of it are what
    // keep the yes and no buttons hidden.
    WarningMessController* box = gui->CreateMessage(
        WindowTemplates::MessageBox(), "Sorry", "Not now.", nullptr,
        [&] {
            ++cancelled;
            // This is evaluated inside the callback because after the wait the box would be gone
            // in either order. seenGone is captured by reference, so the handle assigned after
            // CreateMessage returns is the one tested here.
            goneWhenCalled = !seenGone && gui->HasNoPopUp();
        },
        nullptr);
    ASSERT_NE(box, nullptr);
    seenGone = box;
    EXPECT_EQ(box->Caption(), "Sorry");
    EXPECT_EQ(box->Message(), "Not now.");
    EXPECT_FALSE(box->yesButton->gameObject()->activeSelf());
    EXPECT_FALSE(box->noButton->gameObject()->activeSelf());
    EXPECT_TRUE(box->cancelButton->gameObject()->activeSelf());
    Seconds(0.5);
    ASSERT_TRUE(box->IsVisible());
    Click(box->cancelButton->gameObject());
    EXPECT_EQ(box->Answer, MessageAnswer::Cancel);
    EXPECT_EQ(cancelled, 0) << "the answer waits for the box to fade out";
    Seconds(0.3);
    EXPECT_EQ(cancelled, 1);
    EXPECT_TRUE(goneWhenCalled);
}

TEST_F(GuiControllerTest, EachAnswerReachesItsOwnCallback) {
    // Pairs a click method with the answer it must store and the text its callback must leave, so
    // one loop covers the three buttons.
    struct Case {
        void (WarningMessController::*click)();
        MessageAnswer answer;
        std::string expected;
    };
    const Case cases[] = {{&WarningMessController::Yes_Click, MessageAnswer::Yes, "yes"},
                          {&WarningMessController::No_Click, MessageAnswer::No, "no"},
                          {&WarningMessController::Cancel_Click, MessageAnswer::Cancel, "cancel"}};
    for (const Case& c : cases) {
        // The callbacks append to the string instead of setting it, so a callback that runs twice
        // ("yesyes") or alongside another one fails the comparison. Note the parameter order of
        // the call below: yes, cancel, no.
        std::string got;
        WarningMessController* box = gui->ShowMessageWithYesNoCloseButton(
            "Question", "Which?", [&] { got += "yes"; }, [&] { got += "cancel"; }, [&] { got += "no"; });
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->yesButton->gameObject()->activeSelf() && box->noButton->gameObject()->activeSelf() &&
                    box->cancelButton->gameObject()->activeSelf());
        Seconds(0.5);
        (box->*c.click)();
        EXPECT_EQ(box->Answer, c.answer);
        // Half a second is enough for the box to fade out and deliver its answer before the next
        // case opens another one on the same manager.
        Seconds(0.5);
        EXPECT_EQ(got, c.expected);
    }
    EXPECT_TRUE(gui->HasNoPopUp());
}

TEST_F(GuiControllerTest, NamedButtonFormsShowTheirButtonsEvenWithoutCallbacks) {
    // The callback is null on purpose. In CreateMessage a null callback hides its button, whereas
    // this form names the button and shows it regardless; clicking it must still close the box.
    WarningMessController* box = gui->ShowMessageWithCloseButton("Note", "Tap to close.", nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->cancelButton->gameObject()->activeSelf()) << "otherwise nothing could close the box";
    Seconds(0.5);
    box->Cancel_Click();
    Seconds(0.5);
    EXPECT_TRUE(gui->HasNoPopUp());
}

TEST_F(GuiControllerTest, TimedMessageThroughTheSeamClosesByItselfAndThenCallsBack) {
    IWindowManager* seam = IWindowManager::Instance();
    // Code that knows just the interface must reach the same object that this controller owns, so
    // the addresses are compared.
    ASSERT_EQ(seam, &gui->WindowManager());
    // Minus one stands for "not called yet", as engine time is not negative.
    double calledAt = -1;
    seam->ShowMessage("Sorry", "You have no money.", 2, [&] { calledAt = Time::time(); });
    const double shownAt = Time::time();
    EXPECT_FALSE(seam->HasNoPopUp());
    EXPECT_TRUE(seam->HasPopUpWindow(WindowTemplates::kMessageBox));
    // The cast relies on the check above: the one open window is a message box. at() throws on an
    // empty list instead of reading past its end.
    WarningMessController* box = static_cast<WarningMessController*>(gui->GetAllPopUps().at(0));
    EXPECT_FALSE(box->yesButton->gameObject()->activeSelf() || box->noButton->gameObject()->activeSelf() ||
                 box->cancelButton->gameObject()->activeSelf())
        << "a timed notice has no buttons";
    EXPECT_EQ(box->Message(), "You have no money.");
    // 1.9 s is 114 frames, just short of the limit of 2; the 12 frames after that reach 2.1 s. The
    // callback time may differ from 2 s by two frames, about 0.033 s.
    Seconds(1.9);
    EXPECT_LT(calledAt, 0);
    EXPECT_FALSE(seam->HasNoPopUp());
    Seconds(0.2);
    EXPECT_NEAR(calledAt - shownAt, 2.0, 2 * kDt);
    Seconds(0.3);
    EXPECT_TRUE(seam->HasNoPopUp());
}

TEST_F(GuiControllerTest, LookupsByDescription) {
    Testing::LogCapture log;
    gui->popUpPrefabs = {PlainWindow("Plain", Faded(Position::Center))};
    EXPECT_EQ(gui->GetPopUpPrefabByDescription(""), nullptr);
    EXPECT_TRUE(log.lines.empty()) << "an empty description is not worth a line";
    EXPECT_EQ(gui->ShowPopUpByDescription("plain"), nullptr) << "descriptions compare exactly";
    EXPECT_EQ(log.All(), std::vector<std::string>{"Prefab not found : plain"});
    // A template known to the manager is not an open window, so this lookup still misses although
    // the prefab list holds "Plain". It logs its own line, which is why the last entry is compared
    // next.
    EXPECT_EQ(gui->GetPopUpWindowByDescription("Plain"), nullptr);
    EXPECT_EQ(log.All().back(), "Window not found : Plain");
    PopUpsController* w = gui->ShowPopUpByDescription("Plain");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(gui->GetPopUpWindowByDescription("Plain"), w);
    EXPECT_EQ(gui->GetAllPopUps(), std::vector<PopUpsController*>{w});
}

TEST_F(GuiControllerTest, WindowsThatCannotBeShown) {
    EXPECT_EQ(gui->ShowPopUp(Template()), nullptr);
    const std::size_t before = layer->childCount();
    // This template has a rectangle but no PopUpsController, so ShowPopUp has no window to return
    // and must also get rid of the copy.
    Template noBase("Bare", [](GameObject& root) { root.AddComponent<UIRect>()->Fill(); });
    EXPECT_EQ(gui->ShowPopUp(noBase), nullptr);
    // One frame is allowed for the copy to be removed before the children are counted again.
    engine.Tick(kDt);
    EXPECT_EQ(layer->childCount(), before) << "a copy nobody could close is not left on the screen";
    EXPECT_TRUE(gui->HasNoPopUp());

    // Neither shade nor panel: the animations end at once and the window still opens and closes.
    bool closed = false;
    Template empty("Empty", [](GameObject& root) {
        root.AddComponent<UIRect>()->Fill();
        root.AddComponent<PopUpsController>();
        root.AddComponent<GuiFader_v2>();
    });
    PopUpsController* w = gui->ShowPopUp(empty, [&] { closed = true; });
    ASSERT_NE(w, nullptr);
    // No frame has run since ShowPopUp, so the in-animation must have finished within that call.
    EXPECT_TRUE(w->IsVisible());
    w->CloseWindow();
    EXPECT_TRUE(closed);
}

TEST_F(GuiControllerTest, CreateWindowAndCloseLeavesTheWindowOpenForZero) {
    const Template plain = PlainWindow("Plain", Faded(Position::Center));
    // These calls name no manager; the static function finds the current one. The second argument
    // is the time in seconds before closing, and 0 means no timer at all.
    PopUpsController* kept = PopUpsController::CreateWindowAndClose(plain, 0);
    PopUpsController* timed = PopUpsController::CreateWindowAndClose(plain, 1);
    ASSERT_TRUE(kept && timed);
    const Weak<PopUpsController> k(kept), t(timed);
    // 1.5 s covers the one-second timer and the fade-out after it, so the timed window must be
    // gone while the other is untouched.
    Seconds(1.5);
    EXPECT_TRUE(k);
    EXPECT_FALSE(t);
    EXPECT_EQ(gui->GetAllPopUps(), std::vector<PopUpsController*>{kept});
    EXPECT_NE(kept->CreateWindow(), nullptr) << "a window opens another copy of its own template";
}

TEST_F(GuiControllerTest, PlacementPutsThePanelWhereItsPositionSays) {
    // The window spans the 1280x720 screen; the panel is 400x200.
    struct Case {
        Position at;
        float x, y;
    };
    // Coordinates are panel centres with y growing upwards. "Out" puts the panel just past an edge
    // and "In" just inside it: on the right, 1280 + 200 = 1480 and 1280 - 200 = 1080; at the top,
    // 720 + 100 = 820 and 720 - 100 = 620. AsIs keeps the centred place the template gave the
    // panel.
    const Case cases[] = {{Position::Center, 640, 360},          {Position::LeftMiddleOut, -200, 360},
                          {Position::RightMiddleOut, 1480, 360}, {Position::MiddleBottomOut, 640, -100},
                          {Position::MiddleTopOut, 640, 820},    {Position::LeftMiddleIn, 200, 360},
                          {Position::RightMiddleIn, 1080, 360},  {Position::MiddleBottomIn, 640, 100},
                          {Position::MiddleTopIn, 640, 620},     {Position::AsIs, 640, 360},
                          {Position::CustomPosition, 300, 250}};
    for (const Case& c : cases) {
        WindowOpions o = Faded(c.at);
        // The vector is passed in all cases but counts for CustomPosition alone. The box is read
        // before any frame runs, so placement has to happen inside ShowPopUp.
        PopUpsController* w =
            gui->ShowPopUp(PlainWindow("P", o), gui->gameObject(), Vector2{300, 250}, nullptr, nullptr);
        ASSERT_NE(w, nullptr);
        const ScreenBox box = GuiFader_v2::BoxOf(w->gameObject()->FindChild("panel"));
        EXPECT_NEAR(box.center().x, c.x, 0.01f) << static_cast<int>(c.at);
        EXPECT_NEAR(box.center().y, c.y, 0.01f) << static_cast<int>(c.at);
        if (c.at == Position::LeftMiddleOut) {
            EXPECT_NEAR(box.right, 0, 0.01f) << "touches the left edge";
        }
    }
}

TEST_F(GuiControllerTest, MoveInComesFromOutsideAndMoveOutLeaves) {
    WindowOpions o(MoveAnim{Position::Center, 0.4f, {}, false},
                   MoveAnim{Position::RightMiddleOut, 0.4f, {}, false});
    // The start position is set apart from the animations: the panel starts at centre x -200,
    // moves in to 640, and on closing heads for 1280 + 200 = 1480.
    o.instantiatePosition = Position::LeftMiddleOut;
    PopUpsController* w = gui->ShowPopUp(PlainWindow("Mover", o));
    GameObject* panel = w->gameObject()->FindChild("panel");
    EXPECT_NEAR(GuiFader_v2::BoxOf(panel).center().x, -200, 0.01f);
    // Halfway through the 0.4 s move the panel must be strictly between its ends; its exact place
    // depends on the easing, so it isn't checked. The next 0.3 s go past the end of the move.
    Seconds(0.2);
    const float halfway = GuiFader_v2::BoxOf(panel).center().x;
    EXPECT_GT(halfway, -200);
    EXPECT_LT(halfway, 640);
    Seconds(0.3);
    EXPECT_NEAR(GuiFader_v2::BoxOf(panel).center().x, 640, 0.01f);
    EXPECT_TRUE(w->IsVisible());
    w->CloseWindow();
    Seconds(0.2);
    EXPECT_GT(GuiFader_v2::BoxOf(panel).center().x, 640);
    Seconds(0.3);
    EXPECT_TRUE(gui->HasNoPopUp());
}

TEST_F(GuiControllerTest, TopScaleInKeepsTheTopEdgeStillWhileThePanelGrowsDown) {
    WindowOpions o(ScaleAnim{ScaleType::Top, 0.4f}, ScaleAnim{ScaleType::Left, 0.4f});
    o.instantiatePosition = Position::Center;
    PopUpsController* w = gui->ShowPopUp(PlainWindow("Grower", o));
    GameObject* panel = w->gameObject()->FindChild("panel");
    std::vector<float> bottoms;
    // Four waits of 0.1 s make up the whole 0.4 s animation, so the last sample is the full panel.
    // Centred at y 360 and 200 high, it has its top at 460 and its bottom at 260.
    for (int i = 0; i < 4; ++i) {
        Seconds(0.1);
        const ScreenBox b = GuiFader_v2::BoxOf(panel);
        EXPECT_NEAR(b.top, 460, 0.05f);
        EXPECT_NEAR(b.width(), 400, 0.05f) << "only the height grows";
        bottoms.push_back(b.bottom);
    }
    for (std::size_t i = 1; i < bottoms.size(); ++i) EXPECT_LT(bottoms[i], bottoms[i - 1]);
    EXPECT_NEAR(bottoms.back(), 260, 0.05f);

    // Out to the left edge: the left edge stays, the width shrinks to nothing.
    w->CloseWindow();
    Seconds(0.2);
    const ScreenBox mid = GuiFader_v2::BoxOf(panel);
    // The left edge of a 400-wide panel centred at x 640 is 640 - 200 = 440.
    EXPECT_NEAR(mid.left, 440, 0.05f);
    EXPECT_LT(mid.width(), 399);
    Seconds(0.3);
    EXPECT_TRUE(gui->HasNoPopUp());
}

TEST_F(GuiControllerTest, ASecondManagerRemovesItsObject) {
    // A weak handle is needed because the new manager finds the first one in place and its object
    // is destroyed within a frame. The first manager has to stay the current one.
    const Weak<GameObject> other(WindowLayer());
    engine.Tick(kDt);
    EXPECT_FALSE(other);
    EXPECT_EQ(GuiController::Instance(), gui);
    EXPECT_EQ(IWindowManager::Instance(), &gui->WindowManager());
}

TEST_F(GuiControllerTest, ButtonOpenersFindTheManager) {
    // Neither opener is given a manager, so both must find the current one by themselves.
    GameObject* g = GameObject::Create("openers");
    auto* one = g->AddComponent<ShowGuiPopUp>();
    auto* random = g->AddComponent<ShowRandomGuiPopUp>();
    random->ShowRandomPopUp();
    EXPECT_TRUE(gui->HasNoPopUp()) << "an empty list opens nothing";
    one->ShowPopUp(PlainWindow("One", Faded(Position::Center)));
    random->popUps = {PlainWindow("A", Faded(Position::Center)), PlainWindow("B", Faded(Position::Center))};
    random->ShowRandomPopUp();
    // Two windows are open, not three: one from the single opener and one picked from the list of
    // two. The pick is random, so either name is accepted.
    const auto open = gui->GetAllPopUps();
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0]->description, "One");
    EXPECT_TRUE(open[1]->description == "A" || open[1]->description == "B");
}

TEST(GuiControllerSceneTest, ManagerLeavesTheSeamWithItsScene) {
    Engine engine;
    engine.RegisterScene(0, "a", [] { WindowLayer(); });
    engine.RegisterScene(1, "b", [] {});
    engine.LoadScene(0);
    engine.Tick(kDt);
    EXPECT_NE(IWindowManager::Instance(), nullptr);
    // The five-second timer is still pending when the scene changes. The single 6 s step at the
    // end goes beyond it, so a timer that outlived its manager would fire there.
    GuiController::Instance()->ShowMessage("Hi", "there", 5, nullptr);
    engine.LoadScene(1);
    engine.Tick(kDt);
    EXPECT_EQ(IWindowManager::Instance(), nullptr);
    EXPECT_EQ(GuiController::Instance(), nullptr);
    engine.Tick(6);  // the timer went with the scene
}
