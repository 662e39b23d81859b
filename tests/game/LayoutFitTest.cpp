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

// The screen shapes the game is laid out for: portrait phone and tablet, landscape 4:3, 16:9, 21:9,
// and the design's own 1280x720.
struct Shape {
    const char* name;
    int width, height;
};
const Shape kShapes[] = {{"portrait phone", 1080, 2340}, {"portrait tablet", 1536, 2048},
                         {"landscape 4:3", 2048, 1536},  {"landscape 16:9", 1920, 1080},
                         {"landscape 21:9", 2520, 1080}, {"design", 1280, 720}};

class LayoutFitTest : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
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
        if (items.empty()) out += "\n  nothing to touch on the screen";
        return out;
    }

    Engine engine;
    InputSystem input;
};

std::string ShapeName(const ::testing::TestParamInfo<Shape>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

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
        ASSERT_GE(scene, 0) << id;
        engine.LoadScene(scene);
        ASSERT_TRUE(RunToScene(scene)) << id;
        engine.RunFrames(120);
        EXPECT_EQ(WindowFaultsThenHideThem(), "") << "windows of " << id << " at " << GetParam().name;
        EXPECT_EQ(Faults(), "") << id << " at " << GetParam().name;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, LayoutFitTest, ::testing::ValuesIn(kShapes), ShapeName);
