/*
 * Runs scene loads on a fixed clock and checks the pacing of the loading bar, the moment of the
 * switch and what becomes of the loading window. A load opens the window, fills the bar in 25
 * steps once the window has faded in, holds it full for a second and then activates the scene. The
 * loader object is kept across scenes, so one loader serves several loads in a row. The fixture
 * records each progress call with its time, and the tests compare those times.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/GameScenes.h"
#include "game/WindowTemplates.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "support/LogCapture.h"
#include "ui/DontDestroyObj.h"
#include "ui/SceneLoadHelper.h"
#include "ui/SceneLoader.h"

using namespace Norq;

namespace {

// One millisecond per frame is fine enough to measure bar steps of 8 ms.
constexpr double kDt = 0.001;
// Start of the log line that carries the measured load time; ParseLoadTime reads the number right
// after it, so the spaces count.
const std::string kActivation = "------------->SceneActivation -  Load time: ";

struct Step {
    double at;
    float value;
};

// Scene 0 holds the loader (kept across loads) and a window layer; scenes 1 and 2 have a layer and
// a marker object.
class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixed clock makes frame times repeatable, so the timing checks don't depend on the
        // speed of the machine.
        engine.SetFrameClock(std::make_unique<FixedFrameClock>(kDt));
        engine.RegisterScene(0, "Start", [] {
            GameObject* g = GameObject::Create("SceneLoader");
            g->AddComponent<DontDestroyObj>();
            g->AddComponent<SceneLoader>()->LoadGroupPrefab = WindowTemplates::LoadingWindow();
            GameScenes::BuildWindowLayer();
        });
        engine.RegisterScene(1, "Lobby", [] {
            GameScenes::BuildWindowLayer();
            GameObject::Create("lobby marker");
        });
        engine.RegisterScene(2, "Machine", [] { GameObject::Create("machine marker"); });
        engine.LoadScene(0);
        engine.Tick(kDt);
        loader = SceneLoader::Instance();
        ASSERT_NE(loader, nullptr);
    }
    void Load(int scene) {
        loader->LoadScene(
            scene,
            [this](float v) {
                steps.push_back({Time::time(), v});
            },
            [this] { completedAt = Time::time(); });
    }
    // Runs until the scene is active and returns that time. If the frame limit is reached first,
    // it still returns the current time, so the checks on it are what fail.
    double SwitchTime(int scene) {
        engine.RunUntil([&] { return engine.ActiveSceneNumber() == scene; }, 20000);
        return Time::time();
    }
    static float ParseLoadTime(const Testing::LogCapture& log) {
        for (const std::string& line : log.All())
            if (line.rfind(kActivation, 0) == 0) return std::stof(line.substr(kActivation.size()));
        return -1;
    }

    Engine engine;
    SceneLoader* loader = nullptr;
    std::vector<Step> steps;
    // Stays negative until the completion callback has run.
    double completedAt = -1;
};

}  // namespace

TEST_F(SceneLoaderTest, AnInstantLoadStillFillsTheBarInTwentyFivePacedStepsThenWaitsASecond) {
    Testing::LogCapture log;
    Load(1);
    PopUpsController* window = loader->LoadGroup.get();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->description, WindowTemplates::kLoadingWindow);
    ASSERT_NE(loader->simpleSlider.get(), nullptr);
    EXPECT_FLOAT_EQ(loader->simpleSlider->FillAmount(), 0);
    engine.Tick(kDt);
    EXPECT_NE(GameObject::Find("LoadController"), nullptr);
    EXPECT_TRUE(steps.empty()) << "the bar waits for the window to fade in";

    const double switchedAt = SwitchTime(1);
    ASSERT_EQ(steps.size(), 25u);
    // Step i, counted from zero, shows 0.04 * (i + 1), so the 25th shows exactly the full bar.
    for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_NEAR(steps[i].value, 0.04f * (i + 1), 1e-5) << i;
    EXPECT_FLOAT_EQ(steps.back().value, 1);
    EXPECT_GE(steps.front().at, 0.25) << "after the 0.25 s fade-in";
    // First to last step spans 24 gaps, not 25. At the shortest gap of 0.008 s that is 0.192 s,
    // hence the lower limit of 0.18.
    const double bar = steps.back().at - steps.front().at;
    EXPECT_GT(bar, 0.18);
    EXPECT_LT(bar, 0.25);
    // The steps get shorter once the engine is past half, down to 0.2 s / 25 a step.
    EXPECT_GT(steps[1].at - steps[0].at, steps[24].at - steps[23].at);
    EXPECT_NEAR(steps[24].at - steps[23].at, 0.008, 0.0015);

    // The last step's own pause of 0.008 s comes before the full second.
    EXPECT_NEAR(switchedAt - steps.back().at, 1.0 + 0.008, 0.01) << "one second at the full bar";
    EXPECT_NEAR(ParseLoadTime(log), bar, 0.003);
    EXPECT_EQ(GameObject::Find("lobby marker") != nullptr, true);
    EXPECT_EQ(GameObject::Find("LoadController"), nullptr);
    engine.RunFrames(3);
    EXPECT_GE(completedAt, switchedAt);
    EXPECT_FALSE(loader->LoadGroup) << "the loading window went with the old scene";
    EXPECT_EQ(SceneLoader::GetCurrentSceneName(), "Lobby");
    EXPECT_EQ(SceneLoader::GetCurrentSceneBuildIndex(), 1);
}

TEST_F(SceneLoaderTest, ASlowLoadSlowsTheBarAndHoldsItFullUntilTheEngineIsReady) {
    bool hold = true;
    // Before every update the running operation is pinned at 0.3 until it is done. hold is
    // captured by reference, so clearing it further down lets the real progress through.
    Connection c = engine.BeforeUpdateEvent.Connect([&] {
        if (auto& op = loader->CurrentOperation(); op && hold && !op->isDone) op->progress = 0.3f;
    });
    Load(2);
    engine.RunUntil([&] { return Time::time() > 8; }, 20000);
    EXPECT_EQ(engine.ActiveSceneNumber(), 0) << "not while the engine has less than 0.9";
    ASSERT_GT(steps.size(), 30u);
    for (std::size_t i = 1; i < steps.size(); ++i)
        EXPECT_GE(steps[i].at - steps[i - 1].at, steps[1].at - steps[0].at - 1e-9);
    // With the engine stuck, a step is stretched to 3 / 25 = 0.12 s and no further.
    EXPECT_NEAR(steps.back().at - steps[steps.size() - 2].at, 3.0 / 25, 0.0015)
        << "3 s for the whole bar at most";
    // The bar is full at index 24, so index 30 is a repeat: the callback goes on reporting 1 while
    // the loader waits.
    EXPECT_FLOAT_EQ(steps[30].value, 1);
    EXPECT_FLOAT_EQ(steps.back().value, 1);

    hold = false;
    const double released = Time::time();
    const double switchedAt = SwitchTime(2);
    // The second at the full bar starts after the engine is ready, however long the bar has been
    // full already.
    EXPECT_GT(switchedAt - released, 1.0);
    EXPECT_LT(switchedAt - released, 1.0 + 0.2);
    EXPECT_NE(GameObject::Find("machine marker"), nullptr);
}

TEST_F(SceneLoaderTest, LoadsWithoutAWindowManagerAndByName) {
    Testing::LogCapture log;
    Load(2);
    SwitchTime(2);
    engine.RunFrames(2);
    EXPECT_GT(completedAt, 0);
    // Scene 2 has no window manager: the next load runs without a visible bar.
    steps.clear();
    completedAt = -1;
    loader->LoadScene("Lobby");
    SwitchTime(1);
    EXPECT_FALSE(loader->LoadGroup);
    EXPECT_EQ(engine.ActiveSceneName(), "Lobby");

    loader->LoadScene("Nowhere");
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Scene not found : Nowhere"});
    loader->ReLoadCurrentScene();
    // A weak handle to the old marker is needed because the reloaded scene makes another one of
    // the same name, which Find could not tell apart.
    const Weak<GameObject> before(GameObject::Find("lobby marker"));
    engine.RunUntil([&] { return !before; }, 5000);
    EXPECT_FALSE(before) << "the lobby was built anew";
    EXPECT_EQ(engine.ActiveSceneNumber(), 1);
}

TEST_F(SceneLoaderTest, AnUnknownSceneNumberLeavesTheGameWhereItIs) {
    Testing::LogCapture log;
    Load(7);
    // 2000 frames are 2 s, longer than a quick load takes from start to switch.
    engine.RunFrames(2000);
    EXPECT_EQ(engine.ActiveSceneNumber(), 0);
    EXPECT_FALSE(log.Errors().empty());
    EXPECT_EQ(GameObject::Find("LoadController"), nullptr);
    EXPECT_FALSE(loader->LoadGroup) << "the loading window closes again";
    EXPECT_LT(completedAt, 0);
}

TEST_F(SceneLoaderTest, ALoadingWindowPlacedInTheSceneServesEveryLoad) {
    // With no template the loader can't make a window of its own and has to use the placed one.
    // That window hangs under the loader's object, so it survives scene changes, even into scene
    // 2, which has no window manager.
    loader->LoadGroupPrefab = Template();
    PopUpsController* placed = GuiController::Instance()->ShowPopUp(WindowTemplates::LoadingWindow(),
                                                                    loader->gameObject(), nullptr, nullptr);
    loader->LoadGroup = placed;
    // 0.4 s lets the placed window finish its 0.25 s fade-in before the first load.
    engine.RunFrames(400);
    for (int scene : {1, 2}) {
        Load(scene);
        SwitchTime(scene);
        // Another 0.6 s leaves time for the window to fade out after the switch.
        engine.RunFrames(600);
        ASSERT_TRUE(loader->LoadGroup);
        EXPECT_FALSE(placed->IsVisible()) << "closed again after load " << scene;
        EXPECT_FALSE(placed->gameObject()->FindChild("panel")->activeSelf());
    }
}

TEST_F(SceneLoaderTest, ASecondLoaderRemovesItsObject) {
    const Weak<GameObject> second(GameObject::Create("second"));
    second->AddComponent<SceneLoader>();
    engine.Tick(kDt);
    EXPECT_FALSE(second);
    EXPECT_EQ(SceneLoader::Instance(), loader);
}

TEST_F(SceneLoaderTest, AutoLoadWaitsItsDelayThenLoadsTheNextIndex) {
    auto* helper = GameObject::Create("helper")->AddComponent<SceneLoadHelper>();
    helper->autoLoad = true;
    helper->autoLoadDelay = 0.5f;
    helper->autoLoadSceneIndex = 1;
    // The two waits bracket the 0.5 s delay: nothing is loading at 0.45 s, and the load is running
    // by 0.55 s.
    engine.RunUntil([] { return Time::time() > 0.45; }, 2000);
    EXPECT_EQ(GameObject::Find("LoadController"), nullptr);
    engine.RunUntil([] { return Time::time() > 0.55; }, 2000);
    EXPECT_NE(GameObject::Find("LoadController"), nullptr);
    SwitchTime(2);
    EXPECT_EQ(engine.ActiveSceneNumber(), 2) << "index 1 is scene number 2";
}
