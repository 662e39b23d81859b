/*
 * Runs a delayed action and a colour fade side by side on one object and checks in which frame
 * each of them calls back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Engine.h"
#include "util/TweenExt.h"

using namespace Norq;

TEST(TweenExtTest, DelayActionAndColourFade) {
    Engine engine;
    GameObject* g = GameObject::Create("sprite");
    int calls = 0;
    TweenExt::DelayAction(g, 0.3f, [&] { ++calls; });
    std::vector<Color> colours;
    bool faded = false;
    TweenExt::TweenColor(
        g, Color(1, 0, 0, 1), Color(0, 0, 1, 0), 0.4f, 0.1f, [&](Color c) { colours.push_back(c); },
        [&] { faded = true; });
    engine.Tick(0.1);  // the colour's delay
    // The first frame went into the delay, so this is 0.1 s of 0.4 s: a quarter of the way, with
    // red at 0.75 and blue at 0.25.
    engine.Tick(0.1);
    EXPECT_EQ(calls, 0);
    ASSERT_EQ(colours.size(), 1u);
    EXPECT_NEAR(colours[0].r, 0.75f, 1e-6f);
    EXPECT_NEAR(colours[0].b, 0.25f, 1e-6f);
    EXPECT_NEAR(colours[0].a, 0.75f, 1e-6f);
    engine.Tick(0.1);
    EXPECT_EQ(calls, 1);
    engine.Tick(0.1);
    engine.Tick(0.1);
    EXPECT_TRUE(faded);
    EXPECT_EQ(colours.back(), Color(0, 0, 1, 0));
    // Missing callbacks are fine.
    TweenExt::TweenColor(g, Color(), Color(), 0.1f, 0, nullptr, nullptr);
    // The object may be null as well.
    TweenExt::DelayAction(nullptr, 0.1f, nullptr);
    engine.Tick(0.2);
}
