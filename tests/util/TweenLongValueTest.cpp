/*
 * Tests number counters that run towards a target at a given speed, with the duration held between
 * a minimum and a maximum time. Each counter is driven by a pooled tween on hud and reports its
 * rounded value through a callback. The frames are always 0.1 s, so the expected values can be
 * worked out from the frame count.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "util/TweenIntValue.h"
#include "util/TweenLongValue.h"

using namespace Norq;

namespace {

class TweenLongValueTest : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(0.1);
    }
    Engine engine;
    // Members are initialised in the order of their declaration, so the engine exists before hud
    // is created in it.
    GameObject* hud = GameObject::Create("hud");
    std::vector<std::int64_t> shown;
};

}  // namespace

TEST_F(TweenLongValueTest, DropsShowAtOnceAndRisesCountWithinTheTimeLimits) {
    TweenLongValue balance(hud, 500, 1, 3, true, [this](std::int64_t v) { shown.push_back(v); });
    balance.Tween(300, 100);
    EXPECT_EQ(balance.tValue, 300);
    EXPECT_EQ(shown, (std::vector<std::int64_t>{300}));

    shown.clear();
    balance.Tween(800, 100);  // 5 s at 100 per second, held to 3 s
    // Half of the 3 s: 300 + 500 / 2 = 550.
    Frames(15);
    EXPECT_EQ(balance.tValue, 550);
    Frames(14);
    EXPECT_LT(balance.tValue, 800);
    Frames(1);
    EXPECT_EQ(balance.tValue, 800);
    EXPECT_EQ(shown.back(), 800);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));

    shown.clear();
    balance.Tween(801, 100);  // 0.01 s, held to at least 1 s
    Frames(9);
    EXPECT_EQ(balance.tValue, 801) << "rounded up from 800.9";
    // The number already shows its target, but the tween still has its last tenth of a second to
    // run.
    EXPECT_EQ(SimpleTween::tweenObjects()[0]->IsFree, false);
    Frames(1);
    EXPECT_TRUE(SimpleTween::tweenObjects()[0]->IsFree);
}

TEST_F(TweenLongValueTest, ANewTargetContinuesFromWhereTheCounterIs) {
    TweenLongValue coins(hud, 0, 0, 100, false, [this](std::int64_t v) { shown.push_back(v); });
    coins.Tween(1000, 1000);  // 1 s
    Frames(5);
    EXPECT_EQ(coins.tValue, 500);
    coins.Tween(0, 1000);  // down again, counted (no onlyPositive), from 500: 0.5 s
    // Down from 500 at 1000 per second, 0.2 s takes off 200.
    Frames(2);
    EXPECT_EQ(coins.tValue, 300);
    Frames(3);
    EXPECT_EQ(coins.tValue, 0);
    EXPECT_EQ(SimpleTween::tweenObjects().size(), 1u) << "the cancelled tween's record was reused";
}

TEST_F(TweenLongValueTest, LimitsAreClampedAtConstruction) {
    // The negative maximum becomes 0, and the minimum of 5 is then lowered to it so that it does
    // not exceed the maximum.
    TweenIntValue v(hud, 1, 5, -2, false, nullptr);
    EXPECT_EQ(v.maxTweenTime, 0);
    EXPECT_EQ(v.minTweenTime, 0);
    TweenIntValue w(hud, 1, -1, 2, false, nullptr);
    EXPECT_EQ(w.minTweenTime, 0);
    EXPECT_EQ(w.maxTweenTime, 2);
    w.Tween(101, 50);
    // 100 steps at 50 per second take 2 s, just the maximum, so one second gives 1 + 50 = 51.
    Frames(10);
    EXPECT_EQ(w.tValue, 51);
    Frames(10);
    EXPECT_EQ(w.tValue, 101);
}

TEST_F(TweenLongValueTest, ACounterDestroyedMidwayIsNotCalledAgain) {
    auto counter =
        std::make_unique<TweenLongValue>(hud, 0, 1, 1, false, [this](std::int64_t v) { shown.push_back(v); });
    counter->Tween(100, 10);
    Frames(3);
    const auto seen = shown.size();
    // hud and the engine live on, so the counter has to end its tween as it is destroyed;
    // otherwise the pool would go on calling into it.
    counter.reset();
    Frames(10);
    EXPECT_EQ(shown.size(), seen);
    EXPECT_TRUE(SimpleTween::tweenObjects()[0]->IsFree);
}

TEST_F(TweenLongValueTest, AfterItsObjectIsGoneTheCounterJumps) {
    TweenLongValue counter(hud, 0, 1, 1, false, [this](std::int64_t v) { shown.push_back(v); });
    counter.Tween(100, 10);
    Frames(3);
    Destroy(hud);
    Frames(1);
    const auto stopped = counter.tValue;
    EXPECT_LT(stopped, 100);
    Frames(10);
    EXPECT_EQ(counter.tValue, stopped);
    // Without the object no tween can carry the count, so the target is set within the call,
    // before any tick.
    counter.Tween(200, 10);
    EXPECT_EQ(counter.tValue, 200);
}
