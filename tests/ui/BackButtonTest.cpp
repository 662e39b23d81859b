/*
 * Presses the back key in small scenes on a real engine. Each test loads a scene, lets a frame
 * pass so that its objects are up, injects Escape and then looks at the active scene's number and
 * at whether quitting was requested.
 */
#include <gtest/gtest.h>

#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/InputSystem.h"
#include "ui/ApplicationQuit.h"
#include "ui/BackButton.h"

using namespace Norq;

namespace {

// Scene 0 and a machine scene carry the back key; the lobby leaves the game on back.
class BackButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        input.Attach(engine);
        engine.RegisterScene(0, "Start", [] { GameObject::Create("back")->AddComponent<BackButton>(); });
        engine.RegisterScene(1, "Lobby", [] { GameObject::Create("quit")->AddComponent<ApplicationQuit>(); });
        engine.RegisterScene(2, "Machine", [] { GameObject::Create("back")->AddComponent<BackButton>(); });
    }
    // The platform name is set through a static call and is not tied to this engine, so a test
    // that chose Android would otherwise pass it on to the next.
    void TearDown() override { Application::SetPlatform("Linux"); }
    // Two frames pass before a test looks, which leaves room for a scene change requested in the
    // first to land in the second.
    void Back() {
        input.InjectKeyPress(KeyCode::Escape);
        engine.Tick(0.02);
        engine.Tick(0.02);
    }
    // Declared before the input system, so it is destroyed after it and outlives what is attached
    // to it.
    Engine engine;
    InputSystem input;
};

}  // namespace

TEST_F(BackButtonTest, FromAMachineStraightToTheLobbyAndFromTheLobbyOut) {
    for (const char* platform : {"Android", "Linux"}) {
        Application::SetPlatform(platform);
        engine.LoadScene(2);
        engine.Tick(0.02);
        Back();
        EXPECT_EQ(engine.ActiveSceneNumber(), 1) << platform;
        EXPECT_EQ(GameObject::Find("LoadController"), nullptr) << "no load sequence";
        EXPECT_FALSE(engine.QuitRequested());
    }
    // The loop ended in the lobby, so this press meets the other component and leaves the game.
    Back();
    EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(BackButtonTest, InTheStartSceneBackQuits) {
    engine.LoadScene(0);
    engine.Tick(0.02);
    Back();
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_EQ(engine.ActiveSceneNumber(), 0);
}

TEST_F(BackButtonTest, DesktopKeyCanBeSwitchedOffAndThePlatformsOwnBackLeaves) {
    engine.LoadScene(2);
    engine.Tick(0.02);
    BackButton::Instance()->desktopBackKey = false;
    Back();
    EXPECT_EQ(engine.ActiveSceneNumber(), 2) << "Escape means nothing on a desktop then";
    EXPECT_FALSE(engine.QuitRequested());

    engine.RegisterScene(3, "Platform back", [] {
        GameObject::Create("back")->AddComponent<BackButton>()->defaultBehavior = true;
    });
    Application::SetPlatform("Android");
    engine.LoadScene(3);
    engine.Tick(0.02);
    Back();
    EXPECT_EQ(engine.ActiveSceneNumber(), 3);
    EXPECT_TRUE(engine.QuitRequested()) << "the platform's back leaves the game";
}

TEST_F(BackButtonTest, ASecondBackButtonRemovesItsObject) {
    engine.LoadScene(2);
    // The weak handle turns false once the object is destroyed, so the test can ask without
    // touching freed memory.
    const Weak<GameObject> second(GameObject::Create("another"));
    second->AddComponent<BackButton>();
    engine.Tick(0.02);
    EXPECT_FALSE(second);
    Back();
    EXPECT_EQ(engine.ActiveSceneNumber(), 1) << "one load, not two";
}
