/*
 * Plays the game through a real window and the system's mouse events, then reads the result from
 * the slot, the wallet and the renderer. WindowPlay owns the parts: Open creates them and loads
 * the start scene, EnterFirstMachine clicks through the lobby, and the destructor takes them apart
 * in a fixed order. Open must succeed before anything else is used. Without a display the tests
 * skip, while other failures to open are reported as errors.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/LineBehavior.h"
#include "core/LineButtonBehavior.h"
#include "core/LinesController.h"
#include "core/SlotGroupBehavior.h"
#include "game/GameApp.h"
#include "game/GameScenes.h"
#include "platform/AudioDevice.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/InputSystem.h"
#include "platform/RenderBackend.h"
#include "platform/Screen.h"
#include "platform/SettingsStore.h"
#include "platform/UIButton.h"
#include "platform/UIRect.h"
#include "platform/UIText.h"
#include "progression/SlotPlayer.h"
#include "spin/SlotController.h"
#include "spin/SlotControls.h"
#include "spin/SpinButtonBehavior.h"
#include "support/LogCapture.h"
#include "ui/GuiController.h"
#include "ui/LobbyController.h"

using namespace Norq;

namespace {

// Searches the roots in order and returns the first match, or null when there is none. Inactive
// objects are not searched.
template <class T>
T* FindInScene(Engine& engine) {
    for (auto& r : engine.Roots())
        if (T* t = r->GetComponentInChildren<T>()) return t;
    return nullptr;
}

// Corners 0 and 2 lie opposite each other, so their mean is the centre: (100, 50) and (300, 90)
// give (200, 70). An object without a UIRect gives (-1, -1), which the spin test rules out before
// it clicks.
Vector2 CenterOf(const GameObject& g) {
    const UIRect* rect = g.GetComponent<UIRect>();
    if (!rect) return {-1, -1};
    Vector3 c[4];
    rect->GetScreenCorners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

// A click as the window system delivers it: button down in one frame, up in the next.
void SystemClick(Engine& engine, InputSystem& input, Vector2 at) {
    input.PostSystemMouseButton(at, true);
    engine.Tick();
    input.PostSystemMouseButton(at, false);
    engine.Tick();
}

// No controller counts as no window, so the waiting conditions can call this while a scene is
// still coming up.
bool NoWindowOpen() {
    GuiController* gui = GuiController::Instance();
    return !gui || gui->HasNoPopUp();
}

// The game in a real window, from the start scene through the lobby into the first machine; each
// test plays on from there. Runs only where there is a display; CI runs it under a virtual X server.
class WindowPlay {
public:
    // Returns false both without a display and when the renderer fails. Only the renderer fills in
    // error, so callers look at DISPLAY again to tell a skip from a failure.
    bool Open(std::string& error) {
        if (!std::getenv("DISPLAY")) return false;
        // The 0 keeps a driver already set in the environment. This has to come before
        // AudioDevice::Open, which would otherwise not see it.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        renderer = RenderBackend::Create(RenderOptions{false}, &error);
        if (!renderer) return false;
        engine = std::make_unique<Engine>();
        quiet.emplace();
        audio = AudioDevice::Open();
        // With a fixed step, frame counts stand for game time whatever the speed of the computer:
        // 600 frames are 10 seconds.
        engine->SetFrameClock(std::make_unique<FixedFrameClock>(1.0 / 60.0));
        input = std::make_unique<InputSystem>(renderer.get());
        input->Attach(*engine);
        renderer->Attach(*engine);
        GameSceneOptions scenes;
        scenes.buildMachineScene = GameApp::DefaultMachineScene();
        GameScenes::Register(*engine, scenes);
        engine->LoadScene(GameScenes::kStartScene);
        return true;
    }
    // Renderer and input are detached while the engine still exists, and input goes before the
    // engine it was attached to. Left to themselves the members would go in reverse order of
    // declaration. The null checks cover an Open that stopped early.
    ~WindowPlay() {
        if (renderer) renderer->Detach();
        if (input) input->Detach();
        input.reset();
        quiet.reset();
        engine.reset();
    }
    // Needs a successful Open. A failed ASSERT leaves only this method, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void EnterFirstMachine() {
        ASSERT_TRUE(engine->RunUntil(
            [&] { return engine->ActiveSceneNumber() == GameScenes::kLobbyScene && NoWindowOpen(); }, 600));
        engine->RunFrames(20);
        LobbyController* lobby = FindInScene<LobbyController>(*engine);
        ASSERT_NE(lobby, nullptr);
        std::vector<UIButton*> tiles = lobby->gameObject()->GetComponentsInChildren<UIButton>();
        ASSERT_FALSE(tiles.empty());
        // The first button found under the lobby's object is taken as the first machine's tile.
        SystemClick(*engine, *input, CenterOf(*tiles.front()->gameObject()));

        ASSERT_TRUE(engine->RunUntil(
            [&] {
                // Fetched again on each call, since it can be null until the machine's scene has
                // made its slot. The wait also asks for no open window, so that one does not stand
                // in the way of the next click.
                SlotController* s = SlotController::CurrentSlot();
                return engine->ActiveSceneNumber() >= 2 && s && s->Initialized() && NoWindowOpen();
            },
            900));
        engine->RunFrames(30);
    }

    std::optional<Testing::LogCapture> quiet;
    std::unique_ptr<RenderBackend> renderer;
    std::unique_ptr<AudioDevice> audio;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<InputSystem> input;
};

TEST(WindowPlayTest, ClickingSpinInARealWindowTurnsTheReelsAndChangesTheBalance) {
    WindowPlay play;
    std::string error;
    if (!play.Open(error)) {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (CI runs this under Xvfb)";
        FAIL() << error;
    }
    ASSERT_NO_FATAL_FAILURE(play.EnterFirstMachine());
    Engine& engine = *play.engine;
    InputSystem& input = *play.input;
    RenderBackend* renderer = play.renderer.get();
    SlotController* slot = SlotController::CurrentSlot();
    std::vector<int> before;
    // The -1 holds the place of a null group, so both lists keep the same length and order.
    for (auto& r : slot->slotGroupsBeh) before.push_back(r ? r->CurrOrderPosition : -1);
    const std::int64_t coinsBefore = SlotPlayer::Instance()->Coins();

    bool started = false, ended = false;
    std::vector<std::int64_t> balances;
    // Connected before the click, so that the first balance recorded is the one right after the
    // bet.
    Connection coins =
        SlotPlayer::Instance()->ChangeCoinsEvent.Connect([&](std::int64_t c) { balances.push_back(c); });
    Connection a = slot->StartSpinEvent.Connect([&] { started = true; });
    Connection b = slot->EndWinCalcEvent.Connect([&](bool) { ended = true; });
    SpinButtonBehavior* spin = FindInScene<SpinButtonBehavior>(engine);
    ASSERT_NE(spin, nullptr);
    const Vector2 at = CenterOf(*spin->gameObject());
    ASSERT_GE(at.x, 0) << "the spin button is an interface element on screen";
    SystemClick(engine, input, at);
    ASSERT_TRUE(engine.RunUntil([&] { return ended; }, 900));
    EXPECT_TRUE(started);

    std::vector<int> after;
    for (auto& r : slot->slotGroupsBeh) after.push_back(r ? r->CurrOrderPosition : -1);
    // The lists are compared as a whole, so one reel may stop where it began as long as another
    // has moved.
    EXPECT_NE(after, before) << "the reels moved";
    // A win may pay back exactly the bet, so the charge is looked for on the way.
    ASSERT_FALSE(balances.empty()) << "the bet went through the wallet";
    // With 1000 coins, a bet of 50 and a win of 50 the balances run 950, 1000: the first entry
    // shows the charge, while the last equals the start.
    EXPECT_EQ(balances.front(), coinsBefore - slot->controls->TotalBet()) << "the bet was charged";

    const auto shot = std::filesystem::temp_directory_path() / "norq-window-play.png";
    EXPECT_TRUE(renderer->SaveScreenshot(shot.string()));
    // A picture of one flat colour compresses to very little, so the size hints that a scene was
    // drawn.
    EXPECT_GT(std::filesystem::file_size(shot), 10000u);
}

// A click on a line number in the world selects the lines up to it, once.
TEST(WindowPlayTest, ClickingLineNumberFifteenWithTenActiveGivesFifteenLines) {
    WindowPlay play;
    std::string error;
    if (!play.Open(error)) {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (CI runs this under Xvfb)";
        FAIL() << error;
    }
    ASSERT_NO_FATAL_FAILURE(play.EnterFirstMachine());
    SlotController* slot = SlotController::CurrentSlot();
    SlotControls* controls = slot->controls.get();
    ASSERT_NE(controls, nullptr);
    LinesController* lines = slot->GetComponentInChildren<LinesController>();
    // The controller need not sit under the slot's object, so the whole scene is searched next.
    if (!lines) lines = FindInScene<LinesController>(*play.engine);
    ASSERT_NE(lines, nullptr);
    // Lines are indexed from 0, so index 14 is number 15.
    LineBehavior* fifteen = lines->Line(14);
    ASSERT_NE(fifteen, nullptr);
    ASSERT_EQ(fifteen->number, 15);
    ASSERT_TRUE(fifteen->LineButton);
    const Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    // The line button stands in the world and not on a canvas, so its position goes through the
    // camera to become a screen point.
    const Vector3 at = camera->WorldToScreenPoint(fifteen->LineButton->gameObject()->transform.position());

    // Starting from 10 shows that the click sets the count to the line's number and does not add
    // to it.
    controls->SetSelectedLinesCount(10, false);
    SystemClick(*play.engine, *play.input, {at.x, at.y});
    EXPECT_EQ(controls->SelectedLinesCount(), 15);
    EXPECT_TRUE(fifteen->IsSelected);
    EXPECT_EQ(controls->LinesCountText->text, "15") << "the LINES number";
}


// The window opens inside the display, and turning it to portrait turns the game with it: the
// logical screen takes the new shape before the next frame's updates, and a tap still lands where
// the player sees the button.
TEST(WindowPlayTest, TheWindowFitsTheDisplayAndTheGameFollowsAResizeToPortrait) {
    WindowPlay play;
    std::string error;
    if (!play.Open(error)) {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (CI runs this under Xvfb)";
        FAIL() << error;
    }
    const RenderBackend::Placement p = play.renderer->placement();
    ASSERT_GT(p.areaWidth, 0);
    EXPECT_GE(p.x, p.areaX);
    EXPECT_GE(p.y, p.areaY);
    EXPECT_LE(p.x + p.width, p.areaX + p.areaWidth) << "the window fits its display";
    EXPECT_LE(p.y + p.height, p.areaY + p.areaHeight);
    // A square area counts as landscape, because the comparison is strict.
    EXPECT_EQ(Screen::portrait(), p.areaHeight > p.areaWidth) << "it opens in the display's own shape";

    ASSERT_TRUE(play.engine->RunUntil([&] { return play.engine->ActiveSceneNumber() == GameScenes::kLobbyScene; }, 600));
    // 360 by 640 has the same 9:16 shape as the logical 720 by 1280, at a scale of one half, so no
    // bars are expected.
    play.renderer->ResizeWindow(360, 640);
    ASSERT_TRUE(play.engine->RunUntil([&] { return Screen::portrait(); }, 120)) << "the screen turns with the window";
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::height(), 1280);
    play.engine->RunFrames(10);
    const LetterBox box = play.renderer->letterBox();
    EXPECT_NEAR(box.offsetX, 0, 1) << "no bars";
    EXPECT_NEAR(box.offsetY, 0, 1);
    EXPECT_EQ(box.logicalWidth, 720);
}

}  // namespace
