/*
 * Feeds made-up keys, clicks, fingers and a close request into the input system and reads the
 * result through the static Input functions. Injected events become visible with the next Tick, so
 * each test injects, ticks, and then checks the state that holds for that one frame.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/InputSystem.h"

using namespace Norq;

namespace {

class InputSystemTest : public ::testing::Test {
protected:
    // The system must be attached before the first Tick, since the tests never update it
    // themselves and rely on the engine's frame to do so.
    void SetUp() override { input.Attach(engine); }
    Engine engine;
    InputSystem input;
};

TEST_F(InputSystemTest, BackKeyIsSeenDownThenUp) {
    input.InjectKeyPress(KeyCode::Escape);
    engine.Tick();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    engine.Tick();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    engine.Tick();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(InputSystemTest, AQuickTapIsSpreadOverTwoFrames) {
    // Press and release arrive together, but reporting both in one frame would hide the held state
    // from code that polls it, so the release waits for the second frame.
    input.InjectClick({100, 200});
    engine.Tick();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), (Vector2{100, 200}));
    engine.Tick();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputSystemTest, FingersHavePhasesAndTheFirstOneActsAsTheMouse) {
    input.InjectPointerDown({10, 10}, 0);
    engine.Tick();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    input.InjectPointerDown({500, 500}, 1);
    input.InjectPointerMove({30, 15}, 0);
    engine.Tick();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // Movement since the previous frame: (30, 15) less (10, 10).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{20, 5}));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::mousePosition(), (Vector2{30, 15})) << "the second finger does not move the mouse";
    engine.Tick();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    input.InjectPointerUp({30, 15}, 0);
    engine.Tick();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    engine.Tick();
    EXPECT_EQ(Input::touchCount(), 1);
    // A lifted finger is still listed in the frame that reports Ended and is dropped in the next.
    // Finger 1 then moves to index 0, so an index must not be taken for a finger id.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

TEST_F(InputSystemTest, CloseRequestQuitsTheEngine) {
    int raised = 0;
    // The token has to be kept in a variable, because dropping it would disconnect the listener
    // before the quit is raised.
    auto c = input.QuitEvent.Connect([&] { ++raised; });
    input.InjectQuit();
    engine.Tick();
    EXPECT_TRUE(Input::quitRequested());
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_EQ(raised, 1);
}

}  // namespace
