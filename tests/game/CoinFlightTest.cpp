#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "game/CoinFlight.h"
#include "game/UiBuilder.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/UIImage.h"
#include "platform/UIRect.h"
#include "ui/GuiFader_v2.h"

using namespace Norq;

namespace {

float DistanceToLine(Vector3 p, Vector2 a, Vector2 b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    return std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / std::sqrt(dx * dx + dy * dy);
}

// Each coin's path leaves from the start, lands on the counter and bows off the straight way, every
// coin on a path of its own.
TEST(CoinFlightTest, EveryCoinsPathRunsFromTheStartToTheCounterOnAnArchOfItsOwn) {
    const Vector2 from{300, 120}, to{90, 690};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const CRCurve path = CoinFlight::Path(from, to, i, 5, 0.22f);
        const Vector3 a = path.GetPosition(0), b = path.GetPosition(path.Length());
        EXPECT_NEAR(a.x, from.x, 1e-3);
        EXPECT_NEAR(a.y, from.y, 1e-3);
        EXPECT_NEAR(b.x, to.x, 1e-3);
        EXPECT_NEAR(b.y, to.y, 1e-3);
        const Vector3 bend = path.GetPosition(path.Length() * 0.6f);
        EXPECT_GT(DistanceToLine(bend, from, to), 40);
        // Towards the middle of the screen (the origin), not off its edge.
        const Vector2 straight{from.x + (to.x - from.x) * 0.6f, from.y + (to.y - from.y) * 0.6f};
        EXPECT_LT(std::hypot(bend.x, bend.y), std::hypot(straight.x, straight.y));
        if (i > 0) {
            const CRCurve before = CoinFlight::Path(from, to, i - 1, 5, 0.22f);
            const Vector3 p = path.GetPosition(path.Length() * 0.5f), q = before.GetPosition(before.Length() * 0.5f);
            EXPECT_GT(std::hypot(p.x - q.x, p.y - q.y), 5);
        }
    }
    // Start and counter in one place: nothing to divide by zero.
    const CRCurve still = CoinFlight::Path(from, from, 0, 1, 0.22f);
    EXPECT_TRUE(std::isfinite(still.GetPosition(still.Length() * 0.5f).x));
}

// Launched on a canvas, the coins leave one after the other, land on the counter and are gone.
TEST(CoinFlightTest, TheCoinsLeaveOneByOneLandOnTheCounterAndAreGone) {
    Engine engine;
    engine.SetFrameClock(std::make_unique<FixedFrameClock>(1.0 / 30));
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* counter = UiBuilder::Rect(canvas, "counter", {0, 1}, {100, -40}, {60, 60});
    CoinFlight* flight = CoinFlight::Create(canvas, counter->GetComponent<UIRect>());
    flight->coinsCount = 4;
    engine.RunFrames(2);
    ASSERT_TRUE(flight->Launch({900, 100}));
    EXPECT_EQ(flight->Flying(), 4);
    GameObject* layer = flight->gameObject();
    ASSERT_EQ(layer->childCount(), 4u);

    // Where every coin was last seen, and how many were on their way at each frame.
    std::map<const GameObject*, Vector2> last;
    int mostShown = 0, firstFrameShown = 0;
    for (int frame = 0; frame < 90 && flight->Flying() > 0; ++frame) {
        engine.Tick();
        int shown = 0;
        for (std::size_t i = 0; i < layer->childCount(); ++i) {
            const GameObject* coin = layer->GetChild(i);
            if (!coin->IsAlive()) continue;
            const ScreenBox box = GuiFader_v2::BoxOf(coin);
            last[coin] = {(box.left + box.right) / 2, (box.bottom + box.top) / 2};
            if (coin->GetComponent<UIImage>()->enabled()) ++shown;
        }
        if (frame == 0) firstFrameShown = shown;
        mostShown = std::max(mostShown, shown);
    }
    engine.RunFrames(2);
    EXPECT_EQ(flight->Flying(), 0);
    EXPECT_EQ(layer->childCount(), 0u) << "landed coins stay on the screen";
    EXPECT_LT(firstFrameShown, 4) << "all coins left at once";
    EXPECT_EQ(mostShown, 4);
    ASSERT_EQ(last.size(), 4u);
    const Vector2 target = CoinFlight::ScreenCenter(*counter->GetComponent<UIRect>());
    // Seen last a frame before it lands, at its fastest: within the last tenth of the way.
    const float way = std::hypot(900 - target.x, 100 - target.y);
    for (const auto& [coin, at] : last)
        EXPECT_LT(std::hypot(at.x - target.x, at.y - target.y), way * 0.1f) << coin->name;
    // Without a counter there is nowhere to fly.
    Destroy(counter);
    engine.RunFrames(1);
    EXPECT_FALSE(flight->Launch({900, 100}));
}

}  // namespace
