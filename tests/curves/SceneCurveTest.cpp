/*
 * Runs paths that live on scene objects: how a default path is made, how edits are announced, and
 * how an object is moved along a path by a timed tween or by acceleration. Movement happens only
 * while the engine ticks, so tests start a move, advance a set number of frames and then look at
 * the object's position and the completion callback.
 */
#include <gtest/gtest.h>

#include "curves/SceneCurve.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/UIRect.h"
#include "support/LogCapture.h"

using namespace Norq;

namespace {

class SceneCurveTest : public ::testing::Test {
protected:
    // At the default step, 50 frames are one second.
    void Frames(int n, double dt = 0.02) {
        for (int i = 0; i < n; ++i) engine.Tick(dt);
    }
    // A path 100 units long: straight along x, placed 50 units up by its object.
    SceneCurve* StraightPath() {
        GameObject* g = GameObject::Create("Path");
        g->transform.localPosition = {0, 50, 0};
        auto* c = g->AddComponent<SceneCurve>();
        // Adding the component to an active object has already made a default path, which this one
        // replaces. Its handles are local to the object, so the object's height of 50 shows up in
        // world positions.
        c->curve = CRCurve({{0, 0, 0}, {50, 0, 0}, {100, 0, 0}});
        c->created = true;
        return c;
    }

    Engine engine;
    Testing::LogCapture log;
};

}  // namespace

TEST_F(SceneCurveTest, DefaultPathsWithAndWithoutARectangle) {
    int changes = 0;
    GameObject* plain = GameObject::Create("Plain");
    auto* a = plain->AddComponent<SceneCurve>();
    EXPECT_TRUE(a->Created());
    EXPECT_EQ(a->curve.handlesPositions, (std::vector<Vector3>{{-1, 0, 0}, {0, -1, 0}, {1, 0, 0}}));

    GameObject* boxed = GameObject::Create("Boxed");
    boxed->AddComponent<UIRect>()->sizeDelta = {40, 90};
    // Switched off before the component is added, so that no path is made until the listener is in
    // place and the first change can be counted.
    boxed->SetActive(false);
    auto* b = boxed->AddComponent<SceneCurve>();
    b->ChangeCurveEvent.AddPermanent([&] { ++changes; });
    EXPECT_EQ(b->HandlesCount(), 0);
    EXPECT_EQ(b->Length(), 0);
    boxed->SetActive(true);
    // The rectangle is 90 high, so four handles run from -45 to 45 in steps of 30.
    EXPECT_EQ(b->curve.handlesPositions,
              (std::vector<Vector3>{{0, -45, 0}, {0, -15, 0}, {0, 15, 0}, {0, 45, 0}}));
    EXPECT_EQ(b->Length(), 90);
    EXPECT_EQ(changes, 1);
    b->AddPoint(0);
    b->ChangePoint(0, {0, -50, 0});
    b->RemovePoint(1);
    // One change from making the path and one from each of the three edits.
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(b->GetHandlePosition(0), (Vector3{0, -50, 0}));
    const auto all = log.All();
    EXPECT_EQ(std::count(all.begin(), all.end(), "created True"), 2);

    // A path built with the scene is used as built.
    EXPECT_EQ(StraightPath()->HandlesCount(), 3);
}

TEST_F(SceneCurveTest, TweenMoverFollowsThePathInTheCurvesSpace) {
    SceneCurve* path = StraightPath();
    GameObject* coin = GameObject::Create("Coin");
    bool done = false;
    path->MoveAlongPath(coin, &path->transform(), 1.0f, 0.2f, EaseAnim::EaseLinear, [&] { done = true; });
    Frames(10);  // the delay
    EXPECT_NEAR(coin->transform.position().x, 0, 2.5f);
    // 25 frames are 0.5 s, half of the one-second move, so the coin is near the middle. A frame
    // covers 2 units, which the tolerance of 3 allows for.
    Frames(25);
    EXPECT_NEAR(coin->transform.position().x, 50, 3);
    EXPECT_NEAR(coin->transform.position().y, 50, 1e-3f);
    EXPECT_FALSE(done);
    // Now 1.1 s have passed since the delay, more than the move needs.
    Frames(30);
    EXPECT_TRUE(done);
    EXPECT_NEAR(coin->transform.position().x, 100, 1e-3f);
}

TEST_F(SceneCurveTest, TweenMoverEndsQuietlyWhenTheObjectGoes) {
    SceneCurve* path = StraightPath();
    GameObject* coin = GameObject::Create("Coin");
    bool done = false;
    path->MoveAlongPath(coin, nullptr, 1.0f, 0, EaseAnim::EaseLinear, [&] { done = true; });
    Frames(5);
    Destroy(coin);
    // 1.6 s more would have finished the move, so a callback still pending would show up here.
    Frames(80);
    EXPECT_FALSE(done);
}

TEST_F(SceneCurveTest, AcceleratedMoverReachesTheEndAtTheEndSpeed) {
    // From 50 to 150 units a second over 100 units: a = (150² − 50²) / 200 = 100, so it takes 1 s.
    EXPECT_FLOAT_EQ(SceneCurve::Acceleration(50, 150, 100), 100);
    SceneCurve* path = StraightPath();
    GameObject* coin = GameObject::Create("Coin");
    int done = 0;
    path->MoveAlongPath(coin, &path->transform(), 50.0f, 150.0f, 0, [&] { ++done; });
    Frames(25);  // 0.5 s: 50·0.5 + 100·0.25/2 = 37.5
    EXPECT_NEAR(coin->transform.position().x, 37.5f, 1.5f);
    // 55 frames make 1.1 s, past the 1 s the move takes; the counter shows that the callback does
    // not repeat.
    Frames(30);
    EXPECT_EQ(done, 1);
    // It stops at the end, not at the start of the path again.
    EXPECT_NEAR(coin->transform.position().x, 100, 1e-3f);
    const auto all = log.All();
    EXPECT_TRUE(std::count(all.begin(), all.end(), "move: 0")) << "each frame's distance is logged";
}

TEST_F(SceneCurveTest, AcceleratedMoverArrivesWhenSlowingDownOrStill) {
    struct Case {
        float from, to;
    };
    // From 150 to 50 the acceleration is -100 and the move takes 1 s; from 100 to 0 it is -50 and
    // takes 2 s, with the speed running out right at the end. From 0 to 0, speed and acceleration
    // alone would never move the coin, yet it has to arrive.
    for (const Case k : {Case{150, 50}, Case{100, 0}, Case{0, 0}}) {
        SCOPED_TRACE(k.from);
        SceneCurve* path = StraightPath();
        GameObject* coin = GameObject::Create("Coin");
        int done = 0;
        path->MoveAlongPath(coin, &path->transform(), k.from, k.to, 0, [&] { ++done; });
        // Four seconds, twice what the slowest case with a speed needs.
        Frames(200);
        EXPECT_EQ(done, 1);
        EXPECT_NEAR(coin->transform.position().x, 100, 1e-3f);
    }
}
