/*
 * Checks the coin fountains, the colour flasher, the lamps, the flying text and the celebration
 * that combines them, by running frames of a fixed length and sampling the scene between them. The
 * fixture replaces the engine's clock, so a number of frames stands for an exact time and the
 * tolerances below can be given in frames. Objects that remove themselves are watched through weak
 * handles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "platform/UIImage.h"
#include "platform/UIRect.h"
#include "platform/UIText.h"
#include "support/EngineTest.h"
#include "ui/CoinProcAnim.h"
#include "ui/ColorFlasher.h"
#include "ui/GUIFlyer.h"
#include "ui/LampsController.h"
#include "ui/WinCelebration.h"

using namespace Norq;

namespace {

constexpr int kFps = 60;

class CoinEffectsTest : public Testing::EngineTest {
protected:
    // Every frame lasts 1/60 s however fast the computer is, so the times below do not depend on
    // its load.
    CoinEffectsTest() { engine.SetFrameClock(std::make_unique<FixedFrameClock>(1.0 / kFps)); }
    // Adding 0.5 rounds to the nearest frame, where a bare cast could lose one: 0.55 s is 33
    // frames even if the product comes out slightly below 33.
    void Seconds(double s) { engine.RunFrames(static_cast<int>(s * kFps + 0.5)); }
};

TEST_F(CoinEffectsTest, ABurstUsesTheTemplatesInTurnAndItsCoinsFallUnderGravityUntilTheirLifeEnds) {
    auto* f = GameObject::Create("fountain")->AddComponent<CoinProcAnim>();
    f->coinPrefab = {Template("a", [](GameObject&) {}), Template("b", [](GameObject&) {})};
    // With no delay and no radius the coins set off at once from the fountain's own point, so the
    // arc can be compared with the plain formula.
    f->maxDelay = 0;
    f->radius = 0;
    f->lifeTime = 1;
    engine.RunFrames(1);
    f->Jump();
    std::vector<std::string> names;
    for (const auto& c : f->coinsL) names.push_back(c->name);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "a", "b", "a"}));

    // u = (1, 2), g = 9.8: the top after u / g = 0.204 s, at 2^2 / (2 g) = 0.204.
    GameObject* coin = f->coinsL.front().get();
    // The loop covers half a second of a one-second life, so the raw pointer to the coin stays
    // valid throughout.
    float top = -1, topAt = 0;
    for (int i = 1; i <= kFps / 2; ++i) {
        engine.Tick();
        if (coin->transform.localPosition.y > top) {
            top = coin->transform.localPosition.y;
            topAt = static_cast<float>(i) / kFps;
        }
    }
    // The height is sampled once a frame, so the top at 0.204 s is seen at frame 12 (0.200 s) or
    // 13 (0.217 s); one and a half frames of tolerance cover both.
    EXPECT_NEAR(topAt, 0.204f, 1.5f / kFps);
    EXPECT_NEAR(top, 0.204f, 0.01f);
    // At a sideways speed of 1 the coin has gone about 0.5 after half a second.
    EXPECT_GT(coin->transform.localPosition.x, 0.45f);
    // 30 frames have passed and 33 more make 63, just beyond the 60 frames of life.
    Seconds(0.55);
    for (const auto& c : f->coinsL) EXPECT_FALSE(c) << "gone after its life";
}

TEST_F(CoinEffectsTest, EachCoinStartsAfterItsOwnDelayAndCoinsFlyToTheTarget) {
    auto* f = GameObject::Create("fountain")->AddComponent<CoinProcAnim>();
    f->coinPrefab = {Template("coin", [](GameObject&) {})};
    f->coinsCount = 12;
    f->maxDelay = 1;
    f->radius = 0;
    f->V01 = f->V02 = {0, 5, 0};
    engine.RunFrames(1);
    f->Jump();
    engine.Tick();
    int moving = 0;
    // A coin still waiting for its delay rests at height 0, so counting heights above 0 counts the
    // coins under way.
    for (const auto& c : f->coinsL) moving += c->transform.localPosition.y > 0;
    EXPECT_LT(moving, 12) << "not all at once";
    Seconds(1.05);
    moving = 0;
    for (const auto& c : f->coinsL) moving += c->transform.localPosition.y > 0;
    EXPECT_EQ(moving, 12);

    GameObject* target = GameObject::Create("balance");
    target->transform.localPosition = {10, 4, 0};
    auto* fly = GameObject::Create("to balance")->AddComponent<CoinProcAnim>();
    fly->coinPrefab = f->coinPrefab;
    fly->coinsCount = 3;
    fly->maxDelay = 0;
    fly->moveTime = 0.5f;
    fly->randomSpeed = 0;
    fly->target = target;
    int starts = 0, ends = 0;
    Connection s = fly->startEvent.Connect([&] { ++starts; });
    Connection e = fly->endEvent.Connect([&] { ++ends; });
    engine.RunFrames(1);
    fly->MoveToTarget();
    GameObject* first = fly->coinsL.front().get();
    EXPECT_EQ(first->transform.localScale, Vector3{}) << "it pops up from nothing";
    Vector3 last{};
    // Stops as soon as the coin is gone, since the raw pointer would then dangle. The position is
    // saved before each tick, so the last one kept is from the frame before the coin vanished near
    // its target.
    for (int i = 0; i < kFps && fly->coinsL.front(); ++i) {
        last = first->transform.localPosition;
        engine.Tick();
    }
    EXPECT_NEAR(last.x, 10, 0.5f);
    EXPECT_NEAR(last.y, 4, 0.5f);
    Seconds(1.5);
    // The events fire once for each coin, not once for the whole flight.
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(ends, 3);
    for (const auto& c : fly->coinsL) EXPECT_FALSE(c);
}

TEST_F(CoinEffectsTest, AFlasherPulsesAndCancelGivesTheRecordedColoursBack) {
    GameObject* g = GameObject::Create("texts");
    g->AddComponent<UIRect>();
    auto* text = g->AddComponent<UIText>();
    text->color = {0.9f, 0.7f, 0.1f, 0.8f};
    auto* sprite = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
    sprite->color = {0.2f, 0.4f, 0.6f, 1};
    ColorFlasher flasher(g, {}, {text}, {sprite}, {}, 1);
    EXPECT_TRUE(flasher.useT && flasher.useS && !flasher.useTM && !flasher.useI);
    flasher.FlashingAlpha();
    // The lowest alpha over a full second is kept, because a single sample could fall on any point
    // of the pulse.
    float lowest = 1;
    for (int i = 0; i < kFps; ++i) {
        engine.Tick();
        lowest = std::min(lowest, sprite->color.a);
    }
    EXPECT_LT(lowest, 0.05f);
    EXPECT_FLOAT_EQ(text->color.r, 0.9f) << "only the alpha flashes";
    Seconds(0.4);
    flasher.Cancel();
    // The colours must match exactly, the text's own alpha of 0.8 included; resetting alpha to 1
    // would fail here.
    EXPECT_EQ(text->color, (Color{0.9f, 0.7f, 0.1f, 0.8f}));
    EXPECT_EQ(sprite->color, (Color{0.2f, 0.4f, 0.6f, 1}));
    // A flash still running would change the colour again within these frames.
    engine.RunFrames(3);
    EXPECT_EQ(sprite->color, (Color{0.2f, 0.4f, 0.6f, 1})) << "and stops";
}

// The lamps by mode, watched for three seconds: how many are lit at most, and whether each one lit.
struct LampsCase {
    LampsFlash mode;
    // The largest number lit in any one frame: an exact figure for the fixed modes, but only an
    // upper limit for Random, whose peak depends on the draws.
    int mostLit;
    bool everyLamp;
};
class LampsModes : public CoinEffectsTest, public ::testing::WithParamInterface<LampsCase> {};

TEST_P(LampsModes, TheLampsLightByTheirMode) {
    GameObject* ring = GameObject::Create("lamps");
    for (int i = 0; i < 8; ++i)
        GameObject::Create("lamp" + std::to_string(i), ring)->AddComponent<SpriteRenderer>()->sortingOrder =
            3;
    auto* lamps = ring->AddComponent<LampsController>();
    lamps->lampFlash = GetParam().mode;
    engine.RunFrames(1);
    ASSERT_EQ(lamps->LampsCount(), 8);
    // The controller gives each lamp a child for its lit state, drawn one step above the lamp: 3
    // becomes 4.
    EXPECT_EQ(ring->GetChild(0)->FindChild("lamp0On")->GetComponent<SpriteRenderer>()->sortingOrder, 4);
    int most = 0;
    std::set<int> lit;
    std::vector<int> firstLit;
    for (int f = 0; f < 3 * kFps; ++f) {
        engine.Tick();
        int now = 0;
        for (int i = 0; i < 8; ++i)
            if (lamps->LampIsOn(i)) {
                ++now;
                // insert reports true only the first time a lamp is seen, so the list holds the
                // lamps in the order they first lit.
                if (lit.insert(i).second) firstLit.push_back(i);
            }
        most = std::max(most, now);
        // The controller's own count must agree with its lamps in every frame, not just at the
        // end.
        EXPECT_EQ(now, lamps->EnabledCount());
    }
    if (GetParam().mode == LampsFlash::Random)
        EXPECT_LE(most, GetParam().mostLit);
    else
        EXPECT_EQ(most, GetParam().mostLit);
    EXPECT_EQ(lit.size() == 8u, GetParam().everyLamp);
    if (GetParam().mode == LampsFlash::Sequence) {
        EXPECT_EQ(firstLit, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    }
}

// Mind the last two modes: NoneEnabled must light all eight lamps and NoneDisabled must light
// none.
INSTANTIATE_TEST_SUITE_P(Modes, LampsModes,
                         ::testing::Values(LampsCase{LampsFlash::Random, 5, true},
                                           LampsCase{LampsFlash::All, 8, true},
                                           LampsCase{LampsFlash::Sequence, 8, true},
                                           LampsCase{LampsFlash::NoneEnabled, 8, true},
                                           LampsCase{LampsFlash::NoneDisabled, 0, false}));

TEST_F(CoinEffectsTest, AFlyerRisesByItsDistanceAndGoes) {
    GameObject* canvas = GameObject::Create("canvas");
    canvas->AddComponent<Canvas>();
    GameObject* proto = GameObject::Create("flyer", canvas);
    proto->AddComponent<UIRect>();
    auto* flyer = proto->AddComponent<GUIFlyer>();
    flyer->text = proto->AddComponent<UIText>();
    // The prototype is a live object in the scene too, so it is told to stay and not to move; the
    // copy gets its own distance, time and removal before its first frame.
    flyer->destroy = false;
    flyer->distance = 0;
    engine.RunFrames(1);
    GUIFlyer* copy = flyer->CreateFlyer(canvas, "+500");
    copy->distance = 300;
    copy->flyTime = 1;
    copy->destroy = true;
    const Weak<GameObject> gone(copy->gameObject());
    ASSERT_TRUE(copy->text);
    EXPECT_EQ(copy->text->text, "+500");
    // 0.99 s rounds to 59 frames, one short of the full flight, so the copy still exists close to
    // its final height. Six more frames take it past the end.
    Seconds(0.99);
    ASSERT_TRUE(gone);
    EXPECT_NEAR(gone->transform.localPosition.y, 300, 5);
    Seconds(0.1);
    EXPECT_FALSE(gone);
}

TEST_F(CoinEffectsTest, ACelebrationOverAWindowThrowsCoinsLightsLampsAndFlashesItsTexts) {
    GameObject* canvas = GameObject::Create("canvas");
    canvas->AddComponent<Canvas>();
    GameObject* panel = GameObject::Create("panel", canvas);
    panel->AddComponent<UIRect>()->sizeDelta = {600, 300};
    GameObject* t = GameObject::Create("title", panel);
    t->AddComponent<UIRect>();
    auto* title = t->AddComponent<UIText>();
    title->color = {1, 0.8f, 0.2f, 1};
    WinCelebrationStyle style;
    style.fountains = 2;
    style.duration = 1;
    style.lamps = 12;
    WinCelebration* c = WinCelebration::Play(panel, {title}, style);
    ASSERT_TRUE(c);
    engine.RunFrames(2);
    ASSERT_EQ(c->Fountains().size(), 2u);
    ASSERT_TRUE(c->Lamps());
    EXPECT_EQ(c->Lamps()->LampsCount(), 12);
    Seconds(0.5);
    std::size_t coins = 0;
    // Coins are children of their fountain's object, so the child count shows that a burst is
    // under way.
    for (const auto& f : c->Fountains()) coins += f->gameObject()->childCount();
    EXPECT_GT(coins, 0u);
    EXPECT_NE(title->color, (Color{1, 0.8f, 0.2f, 1}));
    // Together with the earlier frames this makes 92, well beyond the one second of the style.
    Seconds(1);
    EXPECT_FALSE(c->Bursting());
    // The flashed text belongs to the panel and outlives the celebration, so removing the
    // celebration has to hand the title its colour back. The frame after it lets the removal take
    // effect.
    Destroy(c->gameObject());
    engine.RunFrames(1);
    EXPECT_EQ(title->color, (Color{1, 0.8f, 0.2f, 1})) << "the text is itself again";
}

}  // namespace
