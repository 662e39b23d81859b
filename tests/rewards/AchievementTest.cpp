/*
 * Drives achievements with raised game events and checks three results: the running count, the
 * keys written to SettingsStore and the coins credited to the wallet. A test calls Add for its
 * goals, then Start, which hands them to a controller and runs a frame; Close destroys that tree,
 * and a second Add and Start play the next run from the stored values. Add has to come before
 * Start, because it creates the root object the controller is attached to. The days-in-a-row tests
 * add a wall clock moved by hand.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "progression/GameEvents.h"
#include "progression/GlobalTimer.h"
#include "progression/SlotPlayer.h"
#include "rewards/AchievementsController.h"
#include "rewards/DaysRowAchievement.h"
#include "rewards/SpinsCountAchievement.h"
#include "rewards/WinCoinsAmountAchievement.h"
#include "rewards/WinCountAchievement.h"
#include "support/LogCapture.h"

using namespace Norq;

namespace {

constexpr std::int64_t kStart = 1000;

// The wallet lives for the whole test; each "run" of the game is a controller with its achievements
// that the test builds and destroys, while the store keeps what they wrote.
class AchievementTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed step per frame keeps the runs independent of the speed of the machine.
        engine.SetFrameClock(std::make_unique<FixedFrameClock>(0.05));
        player = GameObject::Create("Player")->AddComponent<SlotPlayer>();
        // The wallet's settings go in before its first frames, so that the balance begins at
        // kStart.
        player->saveData = true;
        player->defCoinsCount = kStart;
        engine.RunFrames(2);
    }

    template <class A>
    A* Add(int target, int reward, std::vector<std::string> machines = {}) {
        // Close sets root back to null, so the first Add of each run creates a new parent and
        // later ones share it.
        if (!root) root = GameObject::Create("Achievements");
        auto* a = GameObject::Create("achievement", root)->AddComponent<A>();
        a->targetCount = target;
        a->achReward = reward;
        a->machineIDs = std::move(machines);
        achievements.emplace_back(a);
        return a;
    }
    // Needs at least one Add before it in the same run, as root is null otherwise. The list is
    // assigned before the frame runs; after that frame the tests read the loaded counts.
    AchievementsController* Start() {
        controller = root->AddComponent<AchievementsController>();
        controller->achievements = achievements;
        engine.RunFrames(1);
        return controller;
    }
    // The game closes: the achievements go, the store stays.
    void Close() {
        // The pointers a test got from Add and Start must not be used after this; the next Add and
        // Start supply new ones. The frame lets the destruction finish before another run begins.
        Destroy(root);
        root = nullptr;
        achievements.clear();
        engine.RunFrames(1);
    }

    // Declared first and so destroyed last, after the weak handles and the log capture below.
    Engine engine;
    Testing::LogCapture quiet;
    SlotPlayer* player = nullptr;
    GameObject* root = nullptr;
    std::vector<Weak<Achievement>> achievements;
    AchievementsController* controller = nullptr;
};

TEST_F(AchievementTest, SpinsOfListedMachinesReachTheTargetAndTheRewardIsCreditedOnce) {
    auto* spins = Add<SpinsCountAchievement>(100, 500, {"fruits", "moon"});
    Start();
    std::vector<bool> flags;
    controller->HaveTargetAchievedEvent.AddPermanent([&](bool have) { flags.push_back(have); });

    for (int i = 0; i < 30; ++i) GameEvents::RaiseSpin("tower");
    EXPECT_EQ(spins->CurrentCount(), 0) << "another machine's spins do not count";
    // 60 + 45 = 105 spins on listed machines, yet the count stops at the target of 100.
    for (int i = 0; i < 60; ++i) GameEvents::RaiseSpin("fruits");
    for (int i = 0; i < 45; ++i) GameEvents::RaiseSpin("moon");
    EXPECT_EQ(spins->CurrentCount(), 100);
    EXPECT_EQ(SettingsStore::GetInt("achievement_count_spinscount"), 100);
    EXPECT_TRUE(controller->HaveTargetAchieved());
    ASSERT_FALSE(flags.empty());
    EXPECT_TRUE(flags.back());

    // The second claim must change nothing: the balance is 1000 + 500 = 1500, not 2000.
    spins->OnGetRewardEvent();
    spins->OnGetRewardEvent();
    EXPECT_EQ(player->Coins(), kStart + 500);
    EXPECT_TRUE(spins->RewardReceived());
    EXPECT_EQ(SettingsStore::GetInt("achievement_received_spinscount"), 1);
    EXPECT_FALSE(controller->HaveTargetAchieved());
    EXPECT_FALSE(flags.back());

    // The next run: reached and taken, nothing waits and nothing counts any more.
    Close();
    // No machine list this time: the 100 comes from the store, whose key depends on the kind of
    // achievement and not on its machines.
    spins = Add<SpinsCountAchievement>(100, 500);
    Start();
    EXPECT_EQ(spins->CurrentCount(), 100);
    EXPECT_TRUE(spins->RewardReceived());
    EXPECT_FALSE(controller->HaveTargetAchieved());
    spins->OnGetRewardEvent();
    EXPECT_EQ(player->Coins(), kStart + 500);
}

TEST_F(AchievementTest, ARewardBeforeTheTargetOrWithoutAWalletIsNotTaken) {
    auto* wins = Add<WinCountAchievement>(3, 300);
    Start();
    // One win of three, so the claim that follows is refused.
    GameEvents::RaiseWin("fruits");
    wins->OnGetRewardEvent();
    EXPECT_FALSE(wins->RewardReceived());
    GameEvents::RaiseWin("fruits");
    GameEvents::RaiseWin("fruits");
    // The wallet goes only after the third win, so the missing wallet is the sole reason for the
    // second refusal. The received key stays unwritten, which leaves the reward unclaimed in the
    // store too.
    Destroy(player->gameObject());
    engine.RunFrames(1);
    wins->OnGetRewardEvent();
    EXPECT_FALSE(wins->RewardReceived()) << "the coins would have had nowhere to go";
    EXPECT_FALSE(SettingsStore::HasKey("achievement_received_wincount"));
}

// Win coins arrive as 64-bit amounts; the stored count is 32-bit and stops at the target.
TEST_F(AchievementTest, WonCoinsAddUpAndStopAtTheTarget) {
    struct Case {
        std::int64_t before, win, expected;
    };
    // 950 + 200 = 1150 is cut to 1000, while 999 stays one short of the goal. The largest 64-bit
    // win plus 10 would overflow a plain sum, and five billion does not fit the 32-bit count, so
    // the limit has to be applied before adding or narrowing. A win of 0 leaves 400 as it was.
    const Case cases[] = {
        {950, 200, 1000},
        {0, 999, 999},
        {10, std::numeric_limits<std::int64_t>::max(), 1000},
        {10, 5'000'000'000LL, 1000},
        {400, 0, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.win);
        // Written before Start, because the achievement picks up its earlier count from the store.
        SettingsStore::SetInt("achievement_count_wincoinsamount", static_cast<int>(c.before));
        auto* coins = Add<WinCoinsAmountAchievement>(1000, 100);
        Start();
        GameEvents::RaiseWinCoins("fruits", c.win);
        EXPECT_EQ(coins->CurrentCount(), c.expected);
        EXPECT_EQ(SettingsStore::GetInt("achievement_count_wincoinsamount"), c.expected);
        // Ends the run of this case; otherwise its achievement would go on listening and write the
        // same key during the next one.
        Close();
    }
}

// The limit applies when counting, not when loading: a stored 130 against a target of 100 is
// neither cut to 100 nor raised by another spin.
TEST_F(AchievementTest, AStoredCountAboveTheTargetIsShownAsStoredAndCountsAsReached) {
    SettingsStore::SetInt("achievement_count_spinscount", 130);
    auto* spins = Add<SpinsCountAchievement>(100, 500);
    Start();
    EXPECT_EQ(spins->CurrentCount(), 130);
    EXPECT_TRUE(spins->TargetAchieved());
    EXPECT_TRUE(controller->HaveTargetAchieved());
    GameEvents::RaiseSpin("fruits");
    EXPECT_EQ(spins->CurrentCount(), 130) << "a reached goal does not listen in this run";
}

// Days in a row on a clock the test moves. A period is 24 hours; the row breaks after a gap longer
// than a period since the timer's last tick.
class DaysRowTest : public AchievementTest {
protected:
    void SetUp() override {
        // The clock must be in place before the base SetUp, which already runs frames.
        Time::SetWallClock(&clock);
        AchievementTest::SetUp();
    }
    // Time holds a plain pointer to the fixture's clock, so it is cleared before that member is
    // destroyed.
    void TearDown() override { Time::SetWallClock(nullptr); }
    DaysRowAchievement* Open() {
        auto* days = Add<DaysRowAchievement>(7, 2000);
        Start();
        return days;
    }
    ManualWallClock clock{1'798'000'000};
};

TEST_F(DaysRowTest, EachFullPeriodCountsADayAndATimerThatEndedWhileClosedCountsOnTheFirstFrame) {
    DaysRowAchievement* days = Open();
    EXPECT_TRUE(days->IsWork());
    EXPECT_TRUE(GlobalTimer::Exist("slot_daysrowachievement_timer"));
    clock.Advance(12 * 3600);
    engine.RunFrames(2);
    EXPECT_EQ(days->CurrentCount(), 0);
    EXPECT_FLOAT_EQ(days->RestHours(), 12);
    clock.Advance(12 * 3600);
    engine.RunFrames(2);
    EXPECT_EQ(days->CurrentCount(), 1);
    EXPECT_TRUE(days->IsWork()) << "the next period starts at once";

    // Closed 10 hours into the next period; the period ends 14 hours later, the player is back 3
    // hours after that: 17 hours since the last tick, the row holds and the day counts at once.
    clock.Advance(10 * 3600);
    // These frames let the timer tick at the ten-hour mark. Without them the gap would reach back
    // to the start of the period, 10 + 17 = 27 hours, and the row would break.
    engine.RunFrames(2);
    Close();
    clock.Advance(17 * 3600);
    days = Open();  // its first frame
    EXPECT_EQ(days->CurrentCount(), 2);
    EXPECT_EQ(SettingsStore::GetInt("achievement_count_daysrow"), 2);
}

// The row of 4 is lost because 25 hours away exceed the 24-hour period. The hour beyond it is not
// carried over: the new period ends 24 * 3600 * 1000 = 86,400,000 milliseconds from the moment of
// reopening.
TEST_F(DaysRowTest, AGapOfMoreThanAPeriodSinceTheLastTickBreaksTheRow) {
    SettingsStore::SetInt("achievement_count_daysrow", 4);
    DaysRowAchievement* days = Open();
    EXPECT_EQ(days->CurrentCount(), 4);
    engine.RunFrames(2);
    Close();
    clock.Advance(25 * 3600);
    days = Open();
    EXPECT_EQ(days->CurrentCount(), 0);
    EXPECT_EQ(SettingsStore::GetInt("achievement_count_daysrow"), 0);
    // A new period of a full day starts now.
    EXPECT_EQ(GlobalTimer::GetEndTick("slot_daysrowachievement_timer") - GlobalTimer::Now(),
              24LL * 3600 * 1000);
    clock.Advance(24 * 3600);
    engine.RunFrames(2);
    EXPECT_EQ(days->CurrentCount(), 1);
}

// Starts at 6 so that one period gives 6 + 1 = 7, the target. Unlike on earlier days, no new
// period follows: the timer's stored entry is gone as well, and the claim brings the balance to
// 1000 + 2000 = 3000.
TEST_F(DaysRowTest, TheLastDayReachesTheTargetAndStopsTheTimer) {
    SettingsStore::SetInt("achievement_count_daysrow", 6);
    DaysRowAchievement* days = Open();
    clock.Advance(24 * 3600);
    engine.RunFrames(2);
    EXPECT_EQ(days->CurrentCount(), 7);
    EXPECT_FALSE(days->IsWork());
    EXPECT_FALSE(GlobalTimer::Exist("slot_daysrowachievement_timer"));
    EXPECT_TRUE(controller->HaveTargetAchieved());
    days->OnGetRewardEvent();
    EXPECT_EQ(player->Coins(), kStart + 2000);
}

}  // namespace
