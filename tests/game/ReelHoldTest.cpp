// The reel hold on Dragon Tower as a player meets it: taps on the toggles under the reels and on SPIN
// through the engine's input.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/SlotGroupBehavior.h"
#include "game/GameScenes.h"
#include "game/MachineCatalogue.h"
#include "game/MachineSceneLayout.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/InputSystem.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"
#include "platform/UIRect.h"
#include "platform/UIText.h"
#include "progression/SlotPlayer.h"
#include "spin/FreeInputWinState.h"
#include "spin/HoldFeature.h"
#include "spin/IddleState.h"
#include "spin/LooseState.h"
#include "spin/SlotController.h"
#include "spin/SlotControls.h"
#include "spin/SpinButtonBehavior.h"
#include "ui/SceneButton.h"

using namespace Norq;

namespace {

constexpr double kDt = 1.0 / 30;

// GoogleTest makes a new fixture object for each test, so engine, wallet, held reels and recorded
// multipliers do not carry over. The helpers turn reel numbers into pointer taps and read the
// state back from the toggles and reels.
class ReelHoldTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetSink([](LogLevel, std::string_view) {});
        // Seeded before the scene loads, so the spins repeat from run to run.
        Random::InitState(11);
        engine->SetFrameClock(std::make_unique<FixedFrameClock>(kDt));
        input.Attach(*engine);
        engine->RegisterScene(2, "tower", [this] {
            GameScenes::BuildWindowLayer();
            player = GameObject::Create("Player")->AddComponent<SlotPlayer>();
            player->defCoinsCount = 100000;
            hud = MachineSceneLayout::BuildFromFile(MachineCatalogue::MachineFilePath("tower"));
        });
        engine->LoadScene(2);
        // The scene callback fills hud during LoadScene; the pointers below are taken from it.
        ASSERT_TRUE(hud);
        controls = hud->machine.controls;
        slot = hud->machine.slot;
        hold = hud->machine.hold;
        ASSERT_NE(hold, nullptr);
        // One toggle for each reel: TapHold and Held take a toggle's index as the reel's.
        ASSERT_EQ(hud->holdToggles.size(), hud->machine.reels.size());
        ASSERT_TRUE(engine->RunUntil([this] { return controls->Started() && slot->Initialized(); }, 60));
        engine->RunFrames(3);
        // Connected after start-up, so raised holds only what the test's own taps cause, and its
        // size can be checked.
        Listen = hold->ChangeBetMultiplierEvent.Connect([this](int m) { raised.push_back(m); });
    }
    // Detaches while the engine still exists.
    void TearDown() override { input.Detach(); }

    void Tap(Vector2 at) {
        input.InjectPointerDown(at);
        engine->Tick();
        input.InjectPointerUp(at);
        // Two ticks after the release, so the tap's effects can show before the test looks.
        engine->RunFrames(2);
    }
    // Reel numbers from 1, as the player counts them.
    void TapHold(int reel) {
        // The toggles stand in the world, so their position goes through the camera to become a
        // screen point; SPIN has screen corners of its own. Reel 3 is index 2.
        const Vector3 p = hud->camera->WorldToScreenPoint(
            hud->holdToggles[static_cast<std::size_t>(reel - 1)]->gameObject()->transform.position());
        Tap({p.x, p.y});
    }
    void TapSpin() {
        const UIRect* rect = hud->spinButton->gameObject()->GetComponent<UIRect>();
        Vector3 c[4];
        rect->GetScreenCorners(c);
        // The middle of the diagonal between two opposite corners.
        Tap({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
    }
    std::vector<int> Held() const {
        std::vector<int> out;
        // Goes by reel, not by order of tapping: tapping 3 and then 1 still gives {1, 3}.
        for (std::size_t i = 0; i < hud->holdToggles.size(); ++i)
            if (hud->holdToggles[i]->Pressed()) out.push_back(static_cast<int>(i) + 1);
        return out;
    }
    bool Resting() const {
        // A finished spin may rest in any of the three states below, but not while reels, win show
        // or auto play are active.
        if (slot->ReelsSpin() || slot->ShowRunning() || controls->Auto()) return false;
        auto* s = slot->stateMachine.CurrentState();
        return s == slot->iddleState || s == slot->freeInputWinState || s == slot->looseState;
    }
    bool RunUntilResting() {
        // 300 seconds of game time, about 9000 ticks.
        return engine->RunUntil([this] { return Resting(); }, static_cast<int>(300 / kDt));
    }
    std::vector<int> Positions() const {
        std::vector<int> out;
        for (SlotGroupBehavior* r : hud->machine.reels) out.push_back(r->CurrOrderPosition);
        return out;
    }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    InputSystem input;
    std::optional<MachineHud> hud;
    SlotPlayer* player = nullptr;
    SlotControls* controls = nullptr;
    SlotController* slot = nullptr;
    HoldFeature* hold = nullptr;
    Connection Listen;
    // The multipliers in the order the hold announced them, newest last.
    std::vector<int> raised;
};

TEST_F(ReelHoldTest, TogglesHoldAtMostTwoReelsTheNewestPushingOutTheOldest) {
    // Taken before any reel is held, as the base for every step's expected bet.
    const std::int64_t plain = controls->TotalBet();
    struct Step {
        int tap;
        std::vector<int> held;
        int multiplier;
    };
    // maxHold 2 with the machine's multipliers for one and two held reels; a tap on a held reel lets
    // it go.
    ASSERT_EQ(hold->maxHold, 2);
    const int one = hold->betMultiplier_1, two = hold->betMultiplier_2;
    // The three multipliers must differ, or a step could not tell none, one and two held reels
    // apart.
    ASSERT_GT(two, one);
    ASSERT_GT(one, 1);
    // Reels 1 and 3 fill the two places; 5 pushes out 1, the oldest; tapping 3 and then 5 again
    // lets them go, which brings the multiplier back to 1.
    for (const Step& s :
         {Step{1, {1}, one}, Step{3, {1, 3}, two}, Step{5, {3, 5}, two}, Step{3, {5}, one}, Step{5, {}, 1}}) {
        TapHold(s.tap);
        SCOPED_TRACE("tap on reel " + std::to_string(s.tap));
        EXPECT_EQ(Held(), s.held);
        EXPECT_EQ(hold->GetMultiplier(), s.multiplier);
        ASSERT_FALSE(raised.empty());
        EXPECT_EQ(raised.back(), s.multiplier);
        EXPECT_EQ(controls->TotalBet(), plain * s.multiplier);
        EXPECT_EQ(hud->totalBetText->text, std::to_string(plain * s.multiplier));
        EXPECT_EQ(hud->holdMultiplierText->text, std::to_string(s.multiplier));
        // Turns reel numbers into one flag for each reel: with five reels, {3, 5} becomes false,
        // false, true, false, true.
        std::vector<bool> flags(hud->holdToggles.size(), false);
        for (int r : s.held) flags[static_cast<std::size_t>(r - 1)] = true;
        EXPECT_EQ(hold->GetHoldReels(), flags);
    }
    // One event for each tap, even the third, where one reel replaces another and the multiplier
    // stays the same.
    EXPECT_EQ(raised.size(), 5u);
}

TEST_F(ReelHoldTest, HeldReelsKeepTheirSymbolsThroughTheSpinsAndTheBetCarriesTheMultiplier) {
    // A spin without holds first, so the reels rest on stops drawn in play before two of them are
    // held.
    TapSpin();
    ASSERT_TRUE(RunUntilResting());
    const std::vector<int> first = Positions();
    TapHold(2);
    TapHold(4);
    ASSERT_EQ(Held(), (std::vector<int>{2, 4}));
    // Already includes the multiplier for two held reels.
    const std::int64_t bet = controls->TotalBet();
    for (int spin = 0; spin < 3; ++spin) {
        SCOPED_TRACE("spin " + std::to_string(spin));
        const std::int64_t before = player->Coins();
        TapSpin();
        ASSERT_TRUE(slot->ReelsSpin());
        // While the reels turn the toggles do not answer.
        TapHold(2);
        EXPECT_EQ(Held(), (std::vector<int>{2, 4}));
        ASSERT_TRUE(slot->Outcome());
        const SpinOutcome& o = *slot->Outcome();
        EXPECT_EQ(o.totalBet, bet);
        EXPECT_EQ(o.betMultiplier, hold->betMultiplier_2);
        // Indices 1 and 3 are reels 2 and 4. Each spin is compared with the stops from before the
        // hold, so a slow drift over several spins would show as well.
        EXPECT_EQ(o.stops[1], first[1]);
        EXPECT_EQ(o.stops[3], first[3]);
        // Wins are not multiplied by the hold: the same window at the plain bet pays the same.
        const SpinOutcome plain = slot->Resolver()->ResolveAllLines(o.stops, controls->LineBet());
        EXPECT_EQ(o.coins, plain.coins);
        // The bet and the win are both booked before the wait for rest: 1000 coins, a bet of 50
        // and a win of 20 leave 970.
        EXPECT_EQ(player->Coins(), before - bet + o.coins);
        ASSERT_TRUE(RunUntilResting());
        EXPECT_EQ(Positions()[1], first[1]);
        EXPECT_EQ(Positions()[3], first[3]);
        // Drops any free spins won, so that the next round is a paid spin again, as the coin sum
        // above expects.
        if (o.freeSpins > 0) controls->SetFreeSpinsCount(0);
    }
    // The hold stays until the player lets go.
    EXPECT_EQ(Held(), (std::vector<int>{2, 4}));
}

}  // namespace
