/*
 * Plays the fortune wheel frame by frame in a headless engine and checks that it stops on the
 * sector it drew and pays the right coins once. WheelTest builds a wheel on a canvas, records the
 * draw and result events and spins it by injected clicks or by StartSpin. A spin has two moments
 * throughout: the draw at the start, which fixes sector and prize, and the result when the wheel
 * stops. Further tests cover the angle arithmetic, the object that opens and closes a wheel, the
 * statistical check with its command line, and the payment into the player's wallet.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "game/WheelCheck.h"
#include "game/WheelTemplates.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/InputSystem.h"
#include "platform/Random.h"
#include "platform/UIRect.h"
#include "support/LogCapture.h"
#include "wheel/FortuneWheelInstantiator.h"
#include "progression/SlotPlayer.h"
#include "util/SettingsStoreExtension.h"
#include "wheel/Sector.h"
#include "wheel/SpinButton.h"
#include "wheel/WheelController.h"
#include "wheel/WheelStarter.h"
#include "wheel/WinSectorBehavior.h"

using namespace Norq;
using namespace NorqFW;

namespace {

// Corners 0 and 2 are diagonally opposite, so their midpoint is the centre even if the rectangle
// is turned.
Vector2 CenterOf(const GameObject* g) {
    Vector3 c[4];
    g->GetComponent<UIRect>()->GetScreenCorners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

// fmod keeps the sign of its input, so a negative remainder is lifted by one turn: -135 becomes
// 225.
double Wrap360(double a) {
    a = std::fmod(a, 360.0);
    return a < 0 ? a + 360 : a;
}

// The game's wheel on a canvas of its own, played through the engine's pointer input.
class WheelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed makes every draw in these tests repeatable.
        Random::InitState(11);
        input.Attach(engine);
        canvas = GameObject::Create("canvas");
        canvas->AddComponent<Canvas>();
    }
    void TearDown() override { input.Detach(); }

    // Shortens the main turn to one second and hooks up the recorders before the first frame runs.
    // The pointer returned is also kept in wheel, which the other helpers use.
    WheelController* MakeWheel(WheelTemplates::WheelOptions options = {}) {
        options.mainRotTime = 1.0f;
        GameObject* g = WheelTemplates::FortuneWheel(options).Instantiate(canvas);
        wheel = g->GetComponent<WheelController>();
        drawn.clear();
        results.clear();
        // The sector is noted inside the handler, at the moment of the draw, so a test can later
        // compare the resting place with what was decided then.
        wheel->SpinDrawnEvent.AddPermanent([this](std::int64_t c, bool b) {
            drawn.push_back({c, b});
            drawnSector.push_back(wheel->NextSector());
        });
        wheel->SpinResultEvent.AddPermanent([this](std::int64_t c, bool b) { results.push_back({c, b}); });
        engine.RunFrames(2);
        return wheel;
    }
    void TapSpin() {
        // Clicks at the button's place on the screen and not through StartSpin, so a covered or
        // disabled button would let the test fail.
        input.InjectClick(CenterOf(wheel->spinButton->gameObject()));
        engine.RunFrames(2);
    }
    bool RunUntilStopped() {
        // The limit keeps a wheel that never stops from hanging the test; callers assert on the
        // returned value.
        return engine.RunUntil([this] { return !wheel->Spinning(); }, 60 * 10);
    }
    Sector* SectorAt(int i) { return wheel->Sectors()[static_cast<std::size_t>(i)].get(); }

    // Declared first, so it is built before the input, the log capture and the recorders and
    // destroyed after them.
    Engine engine;
    InputSystem input;
    Testing::LogCapture quiet;
    GameObject* canvas = nullptr;
    WheelController* wheel = nullptr;
    std::vector<std::pair<std::int64_t, bool>> drawn, results;
    std::vector<int> drawnSector;
};

TEST(WheelAngleTest, TheTurnToTheNextSectorBringsItUnderThePointer) {
    Engine engine;
    GameObject* g = GameObject::Create("wheel");
    for (int i = 0; i < 8; ++i) GameObject::Create("s", g)->AddComponent<Sector>();
    auto* w = g->AddComponent<WheelController>();
    w->CollectSectors();
    struct Case {
        int current, target;
        RotDir dir;
        float angle;
    };
    // Eight sectors are 45 degrees each. Counter, 2 to 5 is 3 * 45 = 135 and 5 to 2 is 360 - 135 =
    // 225. Clockwise the sign of the turn is reversed: -135 turned backwards is again +135, and
    // 495 backwards equals -135 after a full turn. Staying on the same sector takes a whole turn,
    // not 0.
    const Case cases[] = {
        {2, 5, RotDir::Counter, 135},   {5, 2, RotDir::Counter, 225},   {3, 3, RotDir::Counter, 360},
        {2, 5, RotDir::ClockWise, -135}, {5, 2, RotDir::ClockWise, 495}, {0, 0, RotDir::ClockWise, 360},
    };
    for (const Case& c : cases) {
        w->rotDir = c.dir;
        w->Validate();
        EXPECT_FLOAT_EQ(w->GetAngleToNextSector(c.current, c.target), c.angle)
            << c.current << " -> " << c.target << " dir " << static_cast<int>(c.dir);
    }
    // Every pair in both directions: the full turns added, the body's net turn lands on the target.
    for (RotDir dir : {RotDir::Counter, RotDir::ClockWise}) {
        w->rotDir = dir;
        w->Validate();
        for (int c = 0; c < 8; ++c)
            for (int t = 0; t < 8; ++t) {
                // The angle may be negative, as in the -135 above, so the extra full turns have to
                // outweigh it: with one turn, 360 - 135 = 225 still runs forward. The two checks
                // below cover the landing place and the direction separately.
                const double net = w->RotDirF() * (w->GetAngleToNextSector(c, t) + w->spinSpeedMultiplier * 360.0);
                EXPECT_NEAR(Wrap360(net - (t - c) * 45.0), 0, 1e-3) << c << " -> " << t;
                EXPECT_GT(w->RotDirF() * net, 0) << "the main turn runs the wheel's own way";
            }
    }
}

TEST(SectorTest, AmountsShowTheirThousandsApart) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1 000"}, {2500000, "2 500 000"}, {10000000, "10 000 000"},
        {INT64_MAX, "9 223 372 036 854 775 807"}};
    for (auto [coins, text] : cases) EXPECT_EQ(Sector::FormatCoins(coins), text);
    Engine engine;
    auto* s = GameObject::Create("s")->AddComponent<Sector>();
    auto* t = GameObject::Create("t")->AddComponent<UIText>();
    s->text = t;
    // Negative amounts are stored as 0.
    s->SetCoins(-5);
    EXPECT_EQ(s->coins, 0);
    s->SetCoins(10000000);
    EXPECT_EQ(t->text, "10 000 000");
}

// A tap on SPIN through the pointer input draws a sector, pays it at the draw, turns the wheel and stops
// with that very sector under the pointer, the body resting exactly on it.
TEST_F(WheelTest, ATapOnSpinTurnsTheWheelOntoTheSectorDrawnAtTheTap) {
    MakeWheel();
    // A tap only counts on an unblocked wheel; it is blocked again by each spin, so the loop
    // repeats this call at its end.
    wheel->SetBlocked(false, false);
    for (int spin = 0; spin < 4; ++spin) {
        SCOPED_TRACE(spin);
        TapSpin();
        ASSERT_TRUE(wheel->Spinning());
        ASSERT_EQ(drawn.size(), static_cast<std::size_t>(spin + 1)) << "paid at the tap";
        EXPECT_TRUE(results.size() == static_cast<std::size_t>(spin)) << "shown only when it stops";
        // Taps while it turns change nothing: the wheel is blocked, and a second start is ignored.
        TapSpin();
        wheel->StartSpin();
        EXPECT_EQ(drawn.size(), static_cast<std::size_t>(spin + 1));
        ASSERT_TRUE(RunUntilStopped());
        const int target = drawnSector.back();
        EXPECT_EQ(wheel->CurrSector(), target);
        EXPECT_EQ(wheel->SectorUnderPointer(), target);
        // The tolerance is tiny on purpose of the check: sector 3 must rest at 135 degrees, not
        // merely somewhere within its 45.
        EXPECT_NEAR(wheel->BodyAngle(), target * 45.0, 1e-9);
        ASSERT_EQ(results.size(), static_cast<std::size_t>(spin + 1));
        // The prize shown at the stop must be the pair announced at the draw, coins and flag
        // alike.
        EXPECT_EQ(results.back(), drawn.back());
        EXPECT_EQ(results.back().first, SectorAt(target)->coins);
        EXPECT_EQ(wheel->WinSector(), SectorAt(target));
        EXPECT_NE(wheel->winSectorParent->GetComponentInChildren<Norq::WinSectorBehavior>(), nullptr);
        wheel->SetBlocked(false, false);
    }
    // Blocked, a tap does nothing.
    wheel->SetBlocked(true, true);
    TapSpin();
    EXPECT_FALSE(wheel->Spinning());
    // Still the four draws of the loop above.
    EXPECT_EQ(drawn.size(), 4u);
}

TEST_F(WheelTest, SimulatingStopsEverySpinOnTheChosenSector) {
    MakeWheel();
    wheel->simulate = true;
    wheel->simPos = 3;
    // The starts go straight to the controller, so no unblocking is needed between the spins.
    for (int spin = 0; spin < 3; ++spin) {
        wheel->StartSpin();
        ASSERT_TRUE(RunUntilStopped());
        EXPECT_EQ(wheel->SectorUnderPointer(), 3);
        EXPECT_EQ(drawn.back().first, SectorAt(3)->coins);
        EXPECT_EQ(results.back().first, SectorAt(3)->coins);
    }
    // A position past the end is pulled back to the last of the eight sectors, index 7.
    wheel->simPos = 99;
    wheel->Validate();
    EXPECT_EQ(wheel->simPos, 7);
}

// A turn broken off leaves the wheel on a sector, and the next spin still ends on its own draw.
TEST_F(WheelTest, ASpinAfterACancelledTurnStillStopsOnItsDraw) {
    MakeWheel();
    wheel->StartSpin();
    // Far enough to be in the middle of the one-second turn; the ASSERT after it makes sure there
    // is something to cancel.
    engine.RunFrames(40);
    ASSERT_TRUE(wheel->Spinning());
    wheel->CancelSpin();
    EXPECT_FALSE(wheel->Spinning());
    EXPECT_NEAR(wheel->BodyAngle(), wheel->CurrSector() * 45.0, 1e-9);
    engine.RunFrames(30);
    // The cancelled turn was drawn but never reports a result, even after more frames, so the
    // single result at the end belongs to the second spin.
    EXPECT_TRUE(results.empty());
    wheel->StartSpin();
    ASSERT_TRUE(RunUntilStopped());
    EXPECT_EQ(wheel->SectorUnderPointer(), drawnSector.back());
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(WheelTest, AWheelWithoutSectorsPaysNothing) {
    MakeWheel(WheelTemplates::WheelOptions{.sectors = {}});
    wheel->StartSpin();
    ASSERT_TRUE(RunUntilStopped());
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], (std::pair<std::int64_t, bool>{0, false}));
    // An empty wheel still sends both events, with 0 coins, so listeners waiting for the end of a
    // spin are not left hanging.
    EXPECT_EQ(drawn[0], results[0]);
}

TEST_F(WheelTest, TheOpenerOpensOneWheelAtATimeAndClosesItOnce) {
    auto* fw = GameObject::Create("opener", canvas)->AddComponent<FortuneWheelInstantiator>();
    int created = 0, closed = 0, callbacks = 0;
    fw->CreateEvent.AddPermanent([&](WheelController*) { ++created; });
    fw->CloseEvent.AddPermanent([&] { ++closed; });
    fw->Create(false);
    EXPECT_EQ(fw->MiniGame(), nullptr) << "no template, no wheel";
    fw->Close(0, [&] { ++callbacks; });
    EXPECT_EQ(callbacks, 1) << "nothing to close: at once";

    fw->fortuneWheelPrefab = WheelTemplates::FortuneWheel();
    fw->Create(false);
    WheelController* first = fw->MiniGame();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->Blocked());
    fw->Create(false);
    EXPECT_EQ(fw->MiniGame(), first);
    // This close comes while the wheel is still opening. It is dropped together with its callback,
    // which is why the count further down does not include it.
    fw->Close(0, [&] { ++callbacks; });
    engine.RunFrames(60);
    EXPECT_EQ(fw->MiniGame(), first) << "a close while opening does nothing";
    EXPECT_EQ(created, 1);
    EXPECT_FALSE(first->Blocked()) << "opened without a spin, the player spins it";
    fw->Create(false);
    EXPECT_EQ(fw->MiniGame(), first);

    fw->Close(0.2f, [&] { ++callbacks; });
    fw->Close(0, [&] { ++callbacks; });
    engine.RunFrames(60);
    EXPECT_EQ(fw->MiniGame(), nullptr);
    EXPECT_EQ(closed, 1);
    // One callback came from the close with nothing open and one from the first of the two closes
    // above; the second arrived while the wheel was already closing and was ignored.
    EXPECT_EQ(callbacks, 2);

    // Opened with a spin: it turns by itself, relays the prize and closes itself when told to.
    fw->autoClose = true;
    fw->autoCloseTime = 0.5f;
    std::vector<std::int64_t> drawnCoins, shownCoins;
    fw->SpinDrawnEvent.AddPermanent([&](std::int64_t c, bool) { drawnCoins.push_back(c); });
    fw->SpinResultEvent.AddPermanent([&](std::int64_t c, bool) { shownCoins.push_back(c); });
    fw->Create(true);
    // Nothing here taps or closes the wheel, so the condition is met only if it spins and closes
    // on its own.
    ASSERT_TRUE(engine.RunUntil([&] { return fw->MiniGame() == nullptr; }, 60 * 15));
    EXPECT_EQ(drawnCoins.size(), 1u);
    EXPECT_EQ(shownCoins, drawnCoins);
    // One close by hand and one automatic.
    EXPECT_EQ(closed, 2);
}

TEST(WheelCheckTest, EverySectorIsEquallyLikely) {
    const WheelCheckResult r = WheelCheck::Run({2000, 3});
    ASSERT_EQ(r.counts.size(), 8u);
    std::int64_t total = 0;
    for (std::int64_t c : r.counts) total += c;
    // Every spin must land in exactly one of the counters.
    EXPECT_EQ(total, 2000);
    EXPECT_EQ(r.offTarget, 0);
    // Eight sectors leave 8 - 1 = 7 degrees of freedom, for which 18.475 is the chi-square limit
    // at the 1 % level. An even wheel would show about 2000 / 8 = 250 stops per sector, and the
    // statistic grows with the distance from that.
    EXPECT_EQ(r.degreesOfFreedom, 7);
    EXPECT_DOUBLE_EQ(r.critical1Percent, 18.475);
    EXPECT_LT(r.chiSquare, r.critical1Percent);
}

TEST(WheelCheckTest, TheCommandLineTakesOnlyCountsInRange) {
    std::string error;
    auto ok = WheelCheck::ParseArgs({"--headless", "--wheel", "5", "--seed", "7"}, error);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(ok->spins, 5);
    EXPECT_EQ(ok->seed, 7u);
    const std::vector<std::vector<std::string>> bad = {
        {"--headless", "--wheel", "0"},         {"--headless", "--wheel", "-3"},
        {"--headless", "--wheel", "12x"},       {"--headless", "--wheel", "100000001"},
        {"--headless", "--wheel"},              {"--headless", "--wheel", "5", "--seed", "-1"},
        {"--headless", "--wheel", "5", "--fast"}, {"--headless", "--seed", "4"}};
    // Besides bad numbers this covers a missing value, an unknown option and a seed given without
    // the wheel option.
    for (const auto& args : bad) EXPECT_FALSE(WheelCheck::ParseArgs(args, error)) << args.back();
}

}  // namespace

namespace {

// A wheel standing alone in a scene: every spin pays the wallet once, in the store at the draw, and
// the wheel may be spun again.
TEST_F(WheelTest, AStandAloneWheelPaysEverySpinOnce) {
    // The wallet starts at 100 coins and saves its changes, so the test can follow the balance
    // both in memory and in the settings store.
    auto* player = GameObject::Create("Player")->AddComponent<SlotPlayer>();
    player->saveData = true;
    player->defCoinsCount = 100;
    MakeWheel();
    int foreign = 0;
    wheel->SpinResultEvent.AddPermanent([&](std::int64_t, bool) { ++foreign; });
    // Added after the counting handler, so the handler is already there to be replaced when the
    // starter sets its own.
    wheel->gameObject()->AddComponent<WheelStarter>();
    engine.RunFrames(3);
    std::int64_t paid = 0;
    for (int spin = 0; spin < 3; ++spin) {
        // The button must be usable again at the start of each round, without the test unblocking
        // the wheel itself.
        ASSERT_TRUE(wheel->spinButton->interactable) << spin;
        TapSpin();
        ASSERT_TRUE(wheel->Spinning());
        // Checked while the wheel still turns: a prize of 50 makes the balance 150 right after the
        // tap, in the store as well. After the stop it must still be 150, which rules out a second
        // payment with the result.
        EXPECT_EQ(player->Coins(), 100 + paid + SectorAt(wheel->NextSector())->coins);
        paid += SectorAt(wheel->NextSector())->coins;
        EXPECT_EQ(SettingsStoreExtension::GetLong(player->saveCoinsKey, 0), 100 + paid);
        ASSERT_TRUE(RunUntilStopped());
        EXPECT_EQ(player->Coins(), 100 + paid);
    }
    EXPECT_EQ(foreign, 0) << "the starter's handler replaces the others";
}

}  // namespace
