/*
 * Plays the game into the lobby and four machine scenes at the listed screen shapes, and expects
 * what the player can touch to show no layout faults. The fixture sizes the screen, attaches the
 * input and loads the start scene. A test then runs the engine until its scene is active, checks
 * and hides the windows that opened, and only then checks the scene below them. Faults travel as
 * text, so an empty string is a pass and a failure prints its own list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/GameApp.h"
#include "game/GameScenes.h"
#include "platform/Engine.h"
#include "platform/InputSystem.h"
#include "platform/Screen.h"
#include "platform/SettingsStore.h"
#include "support/LayoutCheck.h"
#include "ui/GuiController.h"

using namespace Norq;

namespace {

class LayoutFitTest : public ::testing::TestWithParam<Testing::ScreenShape> {
protected:
    void SetUp() override {
        // The size comes first so that the scenes are built for the tested shape from the start.
        Screen::SetPixels(GetParam().width, GetParam().height);
        input.Attach(engine);
        SettingsStore::UseMemory();
        GameSceneOptions scenes = GameApp::PlayerScenes();
        scenes.askConsent = false;
        scenes.loaderSpeed = 40;
        GameScenes::Register(engine, scenes);
        engine.LoadScene(GameScenes::kStartScene);
    }
    void TearDown() override { input.Detach(); }

    bool RunToScene(int scene) {
        return engine.RunUntil([&] { return engine.ActiveSceneNumber() == scene; }, 60 * 20);
    }
    // Checks whatever window opened by itself (the daily reward of a new player, ...), then puts the
    // windows away so that the scene below can be checked.
    std::string WindowFaultsThenHideThem() {
        std::string faults;
        GameObject* gui = GameObject::Find("Window canvas");
        if (!gui) return faults;
        // Hiding one window can bring up another, hence the rounds; the limit of 8 ends the loop
        // even if something stays.
        for (int i = 0; i < 8; ++i) {
            const auto items = Testing::TouchablesOnScreen();
            if (items.empty() || items.front().path.rfind("Window canvas/", 0) != 0) break;
            faults += Faults(items);
            for (const Testing::Touchable& t : items) {
                // The window is the child of the window layer the element sits in.
                GameObject* w = const_cast<GameObject*>(t.object);
                while (w->parent() && w->parent()->parent() && w->parent()->parent() != gui) w = w->parent();
                w->SetActive(false);
            }
        }
        return faults;
    }
    // The faults of what the player can touch now, one line each.
    std::string Faults() { return Faults(Testing::TouchablesOnScreen()); }
    std::string Faults(const std::vector<Testing::Touchable>& items) {
        std::string out;
        for (const std::string& f : Testing::LayoutFaults(items)) out += "\n  " + f;
        // Without this line an empty screen would have no faults and pass.
        if (items.empty()) out += "\n  nothing to touch on the screen";
        return out;
    }

    Engine engine;
    InputSystem input;
};

}  // namespace

TEST_P(LayoutFitTest, TheLobbysButtonsAreOnTheScreenAndApart) {
    ASSERT_TRUE(RunToScene(GameScenes::kLobbyScene));
    engine.RunFrames(120);
    EXPECT_EQ(WindowFaultsThenHideThem(), "") << "windows at " << GetParam().name;
    EXPECT_EQ(Faults(), "") << GetParam().name;
}

TEST_P(LayoutFitTest, EveryMachinesButtonsAreOnTheScreenAndApart) {
    ASSERT_TRUE(RunToScene(GameScenes::kLobbyScene));
    for (const char* id : {"fruits", "tower", "treasure", "ways243"}) {
        const int scene = engine.SceneNumberByName(id);
        // A negative number ends the test before LoadScene gets it.
        ASSERT_GE(scene, 0) << id;
        engine.LoadScene(scene);
        ASSERT_TRUE(RunToScene(scene)) << id;
        engine.RunFrames(120);
        EXPECT_EQ(WindowFaultsThenHideThem(), "") << "windows of " << id << " at " << GetParam().name;
        EXPECT_EQ(Faults(), "") << id << " at " << GetParam().name;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, LayoutFitTest, ::testing::ValuesIn(Testing::kScreenShapes), Testing::ShapeName);
