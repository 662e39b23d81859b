/*
 * Checks the bobbing motion of an image object by stepping the engine frame by frame and reading
 * the object's local position after each tick. One test compares the height with a sine of the
 * engine's time and measures the interval between tops. The other leaves the image out and expects
 * a single logged error, a disabled component and no movement.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "services/AnimateImage.h"
#include "support/LogCapture.h"

using namespace Norq;

namespace {

TEST(AnimateImageTest, AtTheDefaultsBobsFiftyUnitsEachWayAboutEveryPiSeconds) {
    Engine engine;
    GameObject* g = GameObject::Create("banner");
    g->AddComponent<UIImage>();
    g->transform.localPosition = {300, -200, 0};
    auto* bob = g->AddComponent<AnimateImage>();
    engine.Tick();
    EXPECT_EQ(bob->initialPosition, (Vector3{300, -200, 0}));

    float low = 1e9f, high = -1e9f;
    double firstTop = -1, secondTop = -1;
    float previous = 0, beforePrevious = 0;
    // At 60 frames a second this covers eight seconds. The sine of twice the time peaks near 0.79,
    // 3.93 and 7.07 seconds, so at least two tops fall inside the loop.
    for (int frame = 0; frame < 60 * 8; ++frame) {
        engine.Tick();
        const Vector3 p = g->transform.localPosition;
        EXPECT_FLOAT_EQ(p.x, 300);
        const float dy = p.y + 200;
        EXPECT_NEAR(dy, 50 * std::sin(Time::time() * 2), 1e-3);
        low = std::min(low, dy);
        high = std::max(high, dy);
        // A top: the frame before was higher than both of its neighbours.
        if (frame >= 2 && previous > beforePrevious && previous >= dy) {
            // A top is noticed one frame late, but both times are late alike, so their difference
            // still measures the period.
            if (firstTop < 0)
                firstTop = Time::time();
            else if (secondTop < 0)
                secondTop = Time::time();
        }
        beforePrevious = previous;
        previous = dy;
    }
    EXPECT_NEAR(low, -50, 0.1);
    EXPECT_NEAR(high, 50, 0.1);
    ASSERT_GT(secondTop, 0);
    EXPECT_NEAR(secondTop - firstTop, 3.14159, 0.05);
}

TEST(AnimateImageTest, WithoutAnImageItSaysSoAndStaysStill) {
    Engine engine;
    Testing::LogCapture log;
    GameObject* g = GameObject::Create("no picture");
    g->transform.localPosition = {10, 20, 0};
    auto* bob = g->AddComponent<AnimateImage>();
    engine.RunFrames(60);
    EXPECT_FALSE(bob->enabled());
    EXPECT_EQ(g->transform.localPosition, (Vector3{10, 20, 0}));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("no image"), std::string::npos);
}

}  // namespace
