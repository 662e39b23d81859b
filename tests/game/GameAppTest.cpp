#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/SlotController.h"
#include "game/GameApp.h"
#include "game/GameScenes.h"
#include "platform/AudioDevice.h"
#include "platform/Engine.h"
#include "platform/InputSystem.h"
#include "platform/Log.h"
#include "platform/RenderBackend.h"
#include "platform/SettingsStore.h"
#include "progression/SlotPlayer.h"
#include "support/LogCapture.h"

using namespace Norq;

namespace {

// The whole game as the player starts it, drawn off-screen with a fixed frame time.
struct HeadlessGame {
    HeadlessGame() {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        SettingsStore::UseMemory();
        renderer = RenderBackend::Create(RenderOptions{true});
        audio = AudioDevice::Open();
        engine = std::make_unique<Engine>();
        engine->SetFrameClock(std::make_unique<FixedFrameClock>(1.0 / 60.0));
        input = std::make_unique<InputSystem>(renderer.get());
        input->Attach(*engine);
        GameSceneOptions scenes;
        scenes.buildMachineScene = GameApp::DefaultMachineScene();
        GameScenes::Register(*engine, scenes);
        engine->LoadScene(GameScenes::kStartScene);
    }
    ~HeadlessGame() {
        input->Detach();
        input.reset();
        engine.reset();
        SettingsStore::UseMemory();
    }
    std::unique_ptr<RenderBackend> renderer;
    std::unique_ptr<AudioDevice> audio;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<InputSystem> input;
};

TEST(GameAppTest, StartLobbyMachineSpinsAndBackToTheLobby) {
    Testing::LogCapture quiet;
    HeadlessGame game;
    ASSERT_TRUE(game.renderer);
    std::vector<std::string> steps;
    std::string error;
    const bool ok = GameApp::PlayDemo(*game.engine, *game.input, *game.renderer, "",
                                      [&](const std::string& s) { steps.push_back(s); }, error);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(game.engine->ActiveSceneNumber(), GameScenes::kLobbyScene);
    ASSERT_NE(SlotPlayer::Instance(), nullptr);
    EXPECT_NE(SlotPlayer::Instance()->Coins(), SlotPlayer::Instance()->defCoinsCount)
        << "spins were charged and paid through the wallet";
    EXPECT_FALSE(game.engine->QuitRequested());
}

TEST(GameAppTest, BackKeyInTheStartSceneQuitsCleanly) {
    Testing::LogCapture quiet;
    HeadlessGame game;
    game.engine->Tick();
    ASSERT_EQ(game.engine->ActiveSceneNumber(), GameScenes::kStartScene);
    game.input->InjectKeyPress(KeyCode::Escape);
    EXPECT_TRUE(game.engine->RunUntil([&] { return game.engine->QuitRequested(); }, 5));
}

}  // namespace
