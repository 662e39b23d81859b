#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "progression/GlobalTimer.h"
#include "progression/SlotPlayer.h"
#include "rewards/DailyRewardController.h"
#include "support/EngineTest.h"

namespace Norq {
namespace {

// 2027-01-03 10:00:00 UTC.
constexpr std::int64_t kStart = 1798970400;
constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 24 * kHour;
const std::vector<std::int64_t> kCoins{100, 150, 200, 300, 400, 600, 1000};

// A wallet and a daily reward whose runs are started and ended by hand: the store stays, the objects go,
// as when the game closes and starts again.
class DailyRewardControllerTest : public Testing::EngineTest {
protected:
    DailyRewardControllerTest() {
        Time::SetWallClock(&clock);
        GameObject* p = GameObject::Create("SlotPlayer");
        player = p->AddComponent<SlotPlayer>();
        player->saveData = true;
        player->defCoinsCount = 500;
        engine.RunFrames(1);
    }

    DailyRewardController* Open(bool startFromZero = false, bool repeating = true) {
        GameObject* g = GameObject::Create("DailyReward");
        auto* c = g->AddComponent<DailyRewardController>();
        for (std::int64_t coins : kCoins) c->rewards.push_back(GameReward{coins, {}});
        c->startFromZeroDayReward = startFromZero;
        c->repeatingRewards = repeating;
        c->OnValidate();
        const Weak<DailyRewardController> handle(c);
        engine.RunFrames(1);
        return handle.get();
    }
    void Close(DailyRewardController* c) {
        Destroy(c->gameObject());
        engine.RunFrames(1);
    }
    // The game runs for that long, ticking as it goes.
    void Live(std::int64_t seconds) {
        for (std::int64_t left = seconds; left > 0;) {
            const std::int64_t step = std::min<std::int64_t>(left, 600);
            clock.Advance(step);
            left -= step;
            engine.RunFrames(1);
        }
    }
    void Take(DailyRewardController* c) {
        c->ApplyReward(c->RewardAt(c->RewardIndex(c->RewardDay())));
        engine.RunFrames(1);
    }

    ManualWallClock clock{kStart};
    SlotPlayer* player = nullptr;
};

TEST_F(DailyRewardControllerTest, APeriodOfADayGrantsTheNextRewardOnceAndTheTakeCreditsIt) {
    DailyRewardController* c = Open();
    EXPECT_EQ(c->RewardDay(), -1) << "a new player waits a day without the first-day option";
    EXPECT_TRUE(c->IsWork());
    EXPECT_FLOAT_EQ(c->RestHours(), 0);
    EXPECT_FLOAT_EQ(c->RestDays(), 1) << "the length shows at once";
    Live(kDay - 60);
    EXPECT_EQ(c->RewardDay(), -1);
    EXPECT_FLOAT_EQ(c->RestMinutes(), 1);
    int periods = 0;
    c->TimePassEvent.AddPermanent([&] { ++periods; });
    Live(60);
    EXPECT_EQ(c->RewardDay(), 0);
    EXPECT_EQ(c->NextRewardDay(), 1);
    EXPECT_EQ(SettingsStore::GetInt("rewarddaymodern", -1), 0) << "the waiting reward is stored";
    EXPECT_EQ(SettingsStore::GetInt("nextrewarddaymodern", -1), 1);
    EXPECT_TRUE(GlobalTimer::Exist("dailyrewardmodern")) << "the next period runs at once";
    Live(kHour);
    EXPECT_EQ(periods, 1);
    EXPECT_EQ(c->RewardDay(), 0);

    Take(c);
    EXPECT_EQ(player->Coins(), 600);
    EXPECT_EQ(c->RewardDay(), -1);
    EXPECT_FALSE(SettingsStore::HasKey("rewarddaymodern"));
    Take(c);
    EXPECT_EQ(player->Coins(), 600) << "a reward is taken once";

    Live(kDay - kHour);
    EXPECT_EQ(c->RewardDay(), 1);
    EXPECT_EQ(periods, 2);
}

TEST_F(DailyRewardControllerTest, TheFirstDayOptionOffersTheFirstRewardAtOnceOnlyOnTheFirstStart) {
    DailyRewardController* c = Open(true);
    EXPECT_EQ(c->RewardDay(), 0);
    EXPECT_EQ(c->NextRewardDay(), 1);
    EXPECT_EQ(SettingsStore::GetInt("rewarddaymodern", -1), 0);
    Take(c);
    Close(c);
    c = Open(true);
    EXPECT_EQ(c->RewardDay(), -1) << "the period is stored: no second first day";
    EXPECT_EQ(player->Coins(), 600);
}

// Closed at the last tick, started again after a gap: within a period the row goes on (and a period that
// ended meanwhile is ready at the first frame); beyond it the row starts over with a new period.
TEST_F(DailyRewardControllerTest, AGapLongerThanAPeriodSinceTheLastTickRestartsTheRow) {
    struct Case {
        std::int64_t played, gap;
        int rewardDay, nextRewardDay;
        std::int64_t periodLeft;
    } cases[] = {
        {2 * kHour, 20 * kHour, -1, 2, 2 * kHour},  // the period goes on: 2 h left
        {20 * kHour, 5 * kHour, 2, 3, kDay},  // ended while closed 1 h ago: ready, the next runs from now
        {2 * kHour, kDay + 1, -1, 0, kDay},   // missed: the row starts over
        {2 * kHour, 30 * kHour, -1, 0, kDay},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.played) + " " + std::to_string(k.gap));
        SettingsStore::DeleteAll();
        DailyRewardController* c = Open(true);
        Take(c);
        Live(kDay);
        ASSERT_EQ(c->RewardDay(), 1);
        Take(c);
        Live(k.played);
        Close(c);
        clock.Advance(k.gap);
        c = Open(true);
        EXPECT_EQ(c->RewardDay(), k.rewardDay);
        EXPECT_EQ(c->NextRewardDay(), k.nextRewardDay);
        ASSERT_TRUE(c->gTimer);
        EXPECT_NEAR(GlobalTimer::GetTimeSpanSeconds(GlobalTimer::Now(), c->gTimer->endDT), k.periodLeft, 1);
        Close(c);
    }
}

TEST_F(DailyRewardControllerTest, AClockSetBackGrantsNothingTwice) {
    DailyRewardController* c = Open();
    Live(kDay);
    ASSERT_EQ(c->RewardDay(), 0);
    Take(c);
    ASSERT_EQ(player->Coins(), 600);
    // Back by a day while running, then forward again to where it was.
    clock.Advance(-kDay + kHour);
    Live(kDay - kHour);
    EXPECT_EQ(c->RewardDay(), -1);
    // Back again, across a restart: the stored period is continued, not granted.
    Close(c);
    clock.Advance(-2 * kDay);
    c = Open();
    Live(kDay);
    EXPECT_EQ(c->RewardDay(), -1);
    EXPECT_EQ(player->Coins(), 600);
    // The period that was running ends once the clock reaches its end again.
    Live(2 * kDay);
    EXPECT_EQ(c->RewardDay(), 1);
    Take(c);
    EXPECT_EQ(player->Coins(), 750);
}

// Seven rewards: the eighth period offers day 7, shown as the first reward again when the list repeats,
// as the last reward when it does not.
TEST_F(DailyRewardControllerTest, TheEighthPeriodRepeatsTheListOrItsLastReward) {
    for (bool repeating : {true, false}) {
        SCOPED_TRACE(repeating);
        SettingsStore::DeleteAll();
        player->SetCoinsCount(500);
        DailyRewardController* c = Open(false, repeating);
        std::vector<std::int64_t> paid;
        for (int period = 1; period <= 9; ++period) {
            Live(kDay);
            ASSERT_EQ(c->RewardDay(), period - 1);
            const std::int64_t before = player->Coins();
            Take(c);
            paid.push_back(player->Coins() - before);
        }
        EXPECT_EQ(c->RewardIndex(7), repeating ? 0 : 6);
        EXPECT_EQ(paid, repeating
                            ? (std::vector<std::int64_t>{100, 150, 200, 300, 400, 600, 1000, 100, 150})
                            : (std::vector<std::int64_t>{100, 150, 200, 300, 400, 600, 1000, 1000, 1000}));
        Close(c);
    }
}

TEST_F(DailyRewardControllerTest, AWaitingRewardOutlivesTheRunAndARestartOfTheRow) {
    DailyRewardController* c = Open();
    Live(kDay);
    Take(c);
    Live(kDay);
    ASSERT_EQ(c->RewardDay(), 1);
    Close(c);
    c = Open();
    EXPECT_EQ(c->RewardDay(), 1) << "offered again at the next start";
    Close(c);
    clock.Advance(3 * kDay);
    c = Open();
    EXPECT_EQ(c->NextRewardDay(), 0) << "the row starts over";
    EXPECT_EQ(c->RewardDay(), 1) << "but the reward the player earned still waits";
    Take(c);
    EXPECT_EQ(player->Coins(), 750);
}

TEST_F(DailyRewardControllerTest, ASecondControllerRemovesItselfAndStartsNoPeriod) {
    DailyRewardController* first = Open(true);
    Take(first);
    const std::string end = SettingsStore::GetString("dailyrewardmodern_endTick");
    clock.Advance(kHour);
    EXPECT_EQ(Open(true), nullptr);
    EXPECT_EQ(DailyRewardController::Instance(), first);
    EXPECT_EQ(SettingsStore::GetString("dailyrewardmodern_endTick"), end);
    EXPECT_EQ(first->RewardDay(), -1);
}

TEST_F(DailyRewardControllerTest, WithoutAWalletTheRewardKeepsWaiting) {
    DailyRewardController* c = Open(true);
    Destroy(player->gameObject());
    engine.RunFrames(1);
    Take(c);
    EXPECT_EQ(c->RewardDay(), 0);
    EXPECT_EQ(SettingsStore::GetInt("rewarddaymodern", -1), 0);
}

}  // namespace
}  // namespace Norq
