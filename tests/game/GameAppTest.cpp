/*
 * Runs the complete game off-screen and drives it by injected input or the built-in demo. The
 * fixture builds engine, renderer, audio and input, registers the scenes and loads the start
 * scene; the tests then advance frames until a state is reached or a frame limit runs out. With a
 * fixed frame time, frame counts stand for seconds of game time. The store test uses no fixture,
 * as it needs the game's own entry point to fail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/GameApp.h"
#include "game/GameScenes.h"
#include "platform/AudioDevice.h"
#include "platform/Engine.h"
#include "platform/InputSystem.h"
#include "platform/Log.h"
#include "platform/RenderBackend.h"
#include "platform/SettingsStore.h"
#include "platform/SqliteSettingsBackend.h"
#include "support/TempDir.h"
#include "platform/UIRect.h"
#include "progression/SlotPlayer.h"
#include "spin/SlotController.h"
#include "spin/SlotControls.h"
#include "spin/SpinButtonBehavior.h"
#include "ui/LobbyController.h"

using namespace Norq;

namespace {

// The whole game as the player starts it, drawn off-screen with a fixed frame time.
struct HeadlessGame {
    // asPlayer: the consent question, the loading screen's own pace and the house ads, as the game
    // runs; otherwise straight to the lobby.
    explicit HeadlessGame(bool asPlayer = false) {
        // The last argument 0 keeps a driver already chosen in the environment. It has to be set
        // before the audio device is opened, since SDL reads it when its audio starts.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine = std::make_unique<Engine>();
        Log::SetSink([](LogLevel, std::string_view) {});
        renderer = RenderBackend::Create(RenderOptions{true});
        audio = AudioDevice::Open();
        // 60 frames make one second of game time, however fast the test runs.
        engine->SetFrameClock(std::make_unique<FixedFrameClock>(1.0 / 60.0));
        input = std::make_unique<InputSystem>(renderer.get());
        input->Attach(*engine);
        GameSceneOptions scenes;
        scenes.buildMachineScene = GameApp::DefaultMachineScene();
        if (asPlayer) {
            GameApp::InstallHouseAds(0);
            // Replaces the whole options object, including the machine scene builder set above.
            scenes = GameApp::PlayerScenes();
        }
        GameScenes::Register(*engine, scenes);
        engine->LoadScene(GameScenes::kStartScene);
    }
    // Detaching comes first because it needs both input and engine. The input was given a plain
    // pointer to the renderer, so the renderer must outlive it; as the first member declared, it
    // is destroyed last.
    ~HeadlessGame() {
        input->Detach();
        input.reset();
        engine.reset();
    }
    std::unique_ptr<RenderBackend> renderer;
    std::unique_ptr<AudioDevice> audio;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<InputSystem> input;
};

TEST(GameAppTest, StartLobbyMachineSpinsAndBackToTheLobby) {
    HeadlessGame game(true);
    ASSERT_TRUE(game.renderer);
    std::vector<std::string> steps;
    std::vector<std::int64_t> balances;  // every balance the wallet reported once the machine was up
    Connection watch;
    bool watching = false;
    std::string error;
    const bool ok = GameApp::PlayDemo(
        *game.engine, *game.input, *game.renderer, "",
        [&](const std::string& s) {
            steps.push_back(s);
            // The wallet does not exist at the first steps, so each step looks for it until it is
            // there. The flag keeps later steps from connecting again, which would be a new
            // subscription each time.
            if (!watching && SlotPlayer::Instance()) {
                watching = true;
                watch = SlotPlayer::Instance()->ChangeCoinsEvent.Connect(
                    [&](std::int64_t coins) { balances.push_back(coins); });
            }
        },
        error);
    ASSERT_TRUE(ok) << error;
    for (const char* step : {"demo: tapped CONSENT", "demo: closed the house ad"})
        EXPECT_NE(std::find(steps.begin(), steps.end(), step), steps.end()) << step;
    // The default of -1 tells an answer that was never stored from a stored 0.
    EXPECT_EQ(SettingsStore::GetInt("user_consent", -1), 1);
    EXPECT_EQ(game.engine->ActiveSceneNumber(), GameScenes::kLobbyScene);
    ASSERT_NE(SlotPlayer::Instance(), nullptr);
    // A win may happen to pay back exactly what was bet, so look at the way there, not the end.
    ASSERT_FALSE(balances.empty()) << "spins were charged through the wallet";
    // With a start of 100, a bet of 10 and a win of 10, the reports are 90 and 100: the end equals
    // the start, but the lowest value still shows the charge.
    EXPECT_LT(*std::min_element(balances.begin(), balances.end()), SlotPlayer::Instance()->defCoinsCount);
    EXPECT_FALSE(game.engine->QuitRequested());
}

template <class T>
T* FindInScene(Engine& engine) {
    // Goes through the root objects in order and returns the first match, or null when no root
    // holds one.
    for (auto& r : engine.Roots())
        if (T* t = r->GetComponentInChildren<T>()) return t;
    return nullptr;
}

TEST(GameAppTest, LongPressOnTheSpinButtonSwitchesAutoModeOn) {
    HeadlessGame game;
    Engine& engine = *game.engine;
    ASSERT_TRUE(engine.RunUntil([&] { return engine.ActiveSceneNumber() == GameScenes::kLobbyScene; }, 600));
    engine.RunFrames(60);
    FindInScene<LobbyController>(engine)->SceneLoad(1);  // a tile bound to k loads scene k + 1
    ASSERT_TRUE(engine.RunUntil(
        [&] {
            // There may be no current slot while the scene is loading, so the pointer is tested
            // before it is asked whether it is ready. The limit of 900 frames is 15 seconds.
            SlotController* s = SlotController::CurrentSlot();
            return engine.ActiveSceneNumber() == 2 && s && s->Initialized();
        },
        900));
    engine.RunFrames(120);
    SpinButtonBehavior* spin = FindInScene<SpinButtonBehavior>(engine);
    ASSERT_NE(spin, nullptr);
    const UIRect* rect = spin->gameObject()->GetComponent<UIRect>();
    ASSERT_NE(rect, nullptr);
    Vector3 c[4];
    rect->GetScreenCorners(c);
    // Corners 0 and 2 lie diagonally opposite, so their average is the middle of the button.
    const Vector2 at{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    SlotControls* controls = SlotController::CurrentSlot()->controls.get();
    ASSERT_NE(controls, nullptr);
    // Auto mode must be off beforehand, or the last check would prove nothing about the press.
    EXPECT_FALSE(controls->Auto());
    game.input->InjectPointerDown(at);
    // 130 frames at 1/60 second are about 2.17 seconds, with the pointer down throughout.
    engine.RunFrames(60 * 2 + 10);  // held past two seconds
    game.input->InjectPointerUp(at);
    engine.RunFrames(3);
    EXPECT_TRUE(controls->Auto());
}

// A second game on a store another one has open would overwrite its coins: it does not start.
TEST(GameAppTest, AGameOnAStoreInUseDoesNotStart) {
    Testing::TempDir dir;
    const std::string store = dir.File("settings.db");
    // Stays open until the test ends, so the store is in use during the whole attempt below.
    auto first = SqliteSettingsBackend::Open(store);
    ASSERT_TRUE(first);
    first->Set("nq_slot_coins", std::string("281"));
    GameAppOptions options;
    options.headless = true;
    options.maxFrames = 5;
    options.storePath = store;
    options.logLevel = LogLevel::Error;
    std::vector<std::string> said;
    EXPECT_EQ(GameApp::Run(options, [&](const std::string& line) { said.push_back(line); }), 1);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(said.empty()) << said.front();
    // The first owner still reads its own coins, as text: the refused game wrote nothing over
    // them.
    EXPECT_EQ(first->Get("nq_slot_coins"), SettingsBackend::Value{std::string("281")});
}

TEST(GameAppTest, BackKeyInTheStartSceneQuitsCleanly) {
    HeadlessGame game;
    // One tick makes the start scene active before the key is sent; the quit request must then
    // follow within five frames.
    game.engine->Tick();
    ASSERT_EQ(game.engine->ActiveSceneNumber(), GameScenes::kStartScene);
    game.input->InjectKeyPress(KeyCode::Escape);
    EXPECT_TRUE(game.engine->RunUntil([&] { return game.engine->QuitRequested(); }, 5));
}

}  // namespace
