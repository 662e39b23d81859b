/*
 * Plays the game from its start scene without a renderer and checks the frame rate readout from
 * the player's side: its switch, its memory across restarts and its place on the screen. The first
 * test runs three games in turn on one store file, so only what was written there links them. Each
 * goes through the same helper, which loads the start scene, waits for a scene, closes its windows
 * and taps by screen position. The second test uses a memory store and compares the readout's box
 * with the touchable boxes of five scenes at six screen shapes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/FpsReadout.h"
#include "game/GameApp.h"
#include "game/GameScenes.h"
#include "game/WindowTemplates.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/InputSystem.h"
#include "platform/Screen.h"
#include "platform/SettingsStore.h"
#include "platform/SqliteSettingsBackend.h"
#include "platform/UIText.h"
#include "support/LayoutCheck.h"
#include "support/TempDir.h"
#include "ui/GuiController.h"
#include "ui/GuiFader_v2.h"

using namespace Norq;

namespace {

// One run of the game on a store file: from the start scene into the lobby, with no window open.
struct GameRun {
    // The store is set before the start scene is loaded, so settings read by the scenes come from
    // this run's file.
    explicit GameRun(const std::string& store) {
        input.Attach(engine);
        SettingsStore::SetBackend(SqliteSettingsBackend::Open(store));
        GameSceneOptions scenes = GameApp::PlayerScenes();
        scenes.askConsent = false;
        scenes.loaderSpeed = 40;
        GameScenes::Register(engine, scenes);
        engine.LoadScene(GameScenes::kStartScene);
    }
    // The body of a destructor runs before the members go, so input is detached while the engine
    // still exists.
    ~GameRun() { input.Detach(); }

    // Only waits: the caller must have asked for the scene already. It allows 1200 frames for the
    // change, then 60 more so that windows opening on arrival are there to be closed, and 240 for
    // them to go. False means one of the two waits ran out.
    bool ToScene(int scene) {
        if (!engine.RunUntil([&] { return engine.ActiveSceneNumber() == scene; }, 60 * 20)) return false;
        engine.RunFrames(60);
        GuiController* gui = GuiController::Instance();
        for (PopUpsController* w : gui->GetAllPopUps()) w->CloseWindow();
        return engine.RunUntil([&] { return gui->HasNoPopUp(); }, 240);
    }
    // Presses the middle of the object's box, so a box from 100 to 140 is hit at 120. Press and
    // release get a tick each, so the engine sees the pointer down before it goes up.
    void Tap(GameObject* g) {
        const ScreenBox b = GuiFader_v2::BoxOf(g);
        const Vector2 at{(b.left + b.right) / 2, (b.bottom + b.top) / 2};
        input.InjectPointerDown(at);
        engine.Tick();
        input.InjectPointerUp(at);
        engine.Tick();
    }
    // The readout's text while it shows, or "" while it is hidden.
    std::string Readout() {
        // Looked up afresh on every call, so no pointer is kept across a scene change. A missing
        // object also reads as "", the same as a hidden one.
        GameObject* holder = GameObject::Find(FpsReadout::kObjectName);
        GameObject* text = holder ? holder->FindChild("text") : nullptr;
        if (!text || !text->activeInHierarchy()) return "";
        return text->GetComponent<UIText>()->text;
    }

    Engine engine;
    InputSystem input;
};

}  // namespace

TEST(FpsReadoutTest, TheSettingsSwitchShowsTheReadoutInEveryScene) {
    Testing::TempDir dir;
    // The path is shared by all three runs. The blocks end one run before the next begins, so two
    // engines never live side by side.
    const std::string store = dir.File("settings.db");
    {
        GameRun game(store);
        ASSERT_TRUE(game.ToScene(GameScenes::kLobbyScene));
        EXPECT_EQ(game.Readout(), "") << "off for a new player";

        GuiController::Instance()->ShowPopUp(WindowTemplates::SettingsWindow());
        game.engine.RunFrames(60);
        GameObject* toggle = GameObject::Find("FPS switch");
        ASSERT_NE(toggle, nullptr);
        game.Tap(toggle);
        game.engine.RunFrames(2);
        // rfind from position 0 can match only at the very start, giving 0 for the prefix and npos
        // otherwise. The number after it varies and is not compared.
        EXPECT_EQ(game.Readout().rfind("FPS: ", 0), 0u) << game.Readout();
        EXPECT_EQ(toggle->FindChild("label")->GetComponent<UIText>()->text, "ON");

        const int machine = game.engine.SceneNumberByName("fruits");
        ASSERT_GE(machine, 0);
        game.engine.LoadScene(machine);
        ASSERT_TRUE(game.ToScene(machine));
        EXPECT_EQ(game.Readout().rfind("FPS: ", 0), 0u) << "in the machine";
    }
    {
        GameRun again(store);
        ASSERT_TRUE(again.ToScene(GameScenes::kLobbyScene));
        EXPECT_EQ(again.Readout().rfind("FPS: ", 0), 0u) << "after a restart";

        // And off again, for good.
        GuiController::Instance()->ShowPopUp(WindowTemplates::SettingsWindow());
        again.engine.RunFrames(60);
        GameObject* toggle = GameObject::Find("FPS switch");
        ASSERT_NE(toggle, nullptr);
        EXPECT_EQ(toggle->FindChild("label")->GetComponent<UIText>()->text, "ON");
        again.Tap(toggle);
        // No frames are added here: the readout must be gone within the two ticks of the tap
        // itself.
        EXPECT_EQ(again.Readout(), "");
    }
    // A third start shows that the off state was stored, and not merely shown in the run that set
    // it.
    GameRun third(store);
    ASSERT_TRUE(third.ToScene(GameScenes::kLobbyScene));
    EXPECT_EQ(third.Readout(), "");
}

// The readout's corner is free in the lobby and in every machine, at every screen shape: nothing
// the player can touch lies under it.
TEST(FpsReadoutTest, TheReadoutsCornerIsClearOfEveryButton) {
    const std::pair<int, int> shapes[] = {{1080, 2340}, {1536, 2048}, {2048, 1536},
                                          {1920, 1080}, {2520, 1080}, {1280, 720}};
    for (const auto& [w, h] : shapes) {
        Engine engine;
        Screen::SetPixels(w, h);
        SettingsStore::UseMemory();
        // Written after the switch to the memory store; the other way round the value would go to
        // the store being replaced.
        SettingsStore::SetInt(FpsReadout::kShowKey, 1);
        InputSystem input;
        input.Attach(engine);
        GameSceneOptions scenes = GameApp::PlayerScenes();
        scenes.askConsent = false;
        scenes.loaderSpeed = 40;
        GameScenes::Register(engine, scenes);
        engine.LoadScene(GameScenes::kStartScene);
        for (const char* scene : {"lobby", "fruits", "tower", "treasure", "ways243"}) {
            const int number =
                std::string(scene) == "lobby" ? GameScenes::kLobbyScene : engine.SceneNumberByName(scene);
            ASSERT_GE(number, 0) << scene;
            if (engine.ActiveSceneNumber() != number) engine.LoadScene(number);
            ASSERT_TRUE(engine.RunUntil([&] { return engine.ActiveSceneNumber() == number; }, 60 * 20));
            engine.RunFrames(30);
            GameObject* text = GameObject::Find(FpsReadout::kObjectName)->FindChild("text");
            ASSERT_TRUE(text->activeInHierarchy()) << scene;
            const ScreenBox r = GuiFader_v2::BoxOf(text);
            EXPECT_TRUE(r.left >= 0 && r.bottom >= 0 && r.right <= Screen::width() && r.top <= Screen::height())
                << scene << " at " << w << "x" << h;
            for (const Testing::Touchable& t : Testing::TouchablesOnScreen(1000)) {
                if (t.path.rfind("Window canvas/", 0) == 0) continue;  // windows stand over it
                // Two boxes are apart as soon as one side separates them. Shared edges count as
                // apart: a button ending at x = 10 passes beside a readout starting at 10.
                const bool apart = t.box.right <= r.left || t.box.left >= r.right || t.box.top <= r.bottom ||
                                   t.box.bottom >= r.top;
                EXPECT_TRUE(apart) << t.path << " is under the readout in " << scene << " at " << w << "x" << h;
            }
        }
        input.Detach();
    }
}
