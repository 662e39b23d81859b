/*
 * Drives the timed gift through its cycle of countdown, ready gift and take, and checks the
 * payout, the stored keys and the header's text. The helpers act out a player's session: Open
 * starts a controller, Live lets time pass with the game running, and Close ends the run while the
 * settings stay. Advancing the clock without a frame between Close and Open stands for time away
 * from the game. A manual wall clock makes every moment exact to the second.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/TimeGiftBuilder.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "progression/GlobalTimer.h"
#include "progression/SlotPlayer.h"
#include "rewards/TimeGiftController.h"
#include "rewards/TimeGiftGUIController.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

namespace Norq {
namespace {

constexpr std::int64_t kStart = 1798970400;  // 2027-01-03 10:00:00 UTC

class TimeGiftControllerTest : public Testing::EngineTest {
protected:
    TimeGiftControllerTest() {
        Time::SetWallClock(&clock);
        player = GameObject::Create("SlotPlayer")->AddComponent<SlotPlayer>();
        player->saveData = true;
        player->defCoinsCount = 500;
        engine.RunFrames(1);
    }
    // The fields are set before the first frame, because that frame starts or resumes the
    // countdown from them. The payout bounds keep their defaults.
    TimeGiftController* Open(int minutes = 20, bool countGlobalTime = true) {
        auto* c = GameObject::Create("TimeGift")->AddComponent<TimeGiftController>();
        c->giftTime = minutes;
        c->countGlobalTime = countGlobalTime;
        engine.RunFrames(1);
        return c;
    }
    // Destruction takes effect with the frame; after it the gift exists just as keys in the
    // settings.
    void Close(TimeGiftController* c) {
        Destroy(c->gameObject());
        engine.RunFrames(1);
    }
    void Live(std::int64_t seconds) {
        clock.Advance(seconds);
        engine.RunFrames(1);
    }

    ManualWallClock clock{kStart};
    SlotPlayer* player = nullptr;
};

TEST_F(TimeGiftControllerTest, AGiftIsReadyAfterItsCountdownAndPaysFromMinUpToMaxOnce) {
    // A fixed seed makes the 200 draws repeat from run to run, so the check that all ten amounts
    // turn up does not depend on luck.
    Random::InitState(7);
    TimeGiftController* c = Open();
    std::vector<bool> raised;
    c->RaiseGiftEvent.AddPermanent([&](bool have) { raised.push_back(have); });
    std::set<std::int64_t> seen;
    for (int gift = 0; gift < 200; ++gift) {
        // One second short of the 20 minutes there must be nothing to take; the single second
        // below completes the countdown.
        Live(20 * 60 - 1);
        // Starts at a value no payout has, which shows that a refused take sets the amount to 0
        // and does not just leave it alone.
        std::int64_t coins = -1;
        ASSERT_FALSE(c->HaveGift());
        ASSERT_FALSE(c->ApplyReward(coins)) << "nothing to take before the end";
        EXPECT_EQ(coins, 0);
        Live(1);
        ASSERT_TRUE(c->HaveGift());
        EXPECT_EQ(SettingsStore::GetInt("gift_timer_ready", 0), 1);
        const std::int64_t before = player->Coins();
        ASSERT_TRUE(c->ApplyReward(coins));
        EXPECT_EQ(player->Coins() - before, coins);
        EXPECT_FALSE(c->ApplyReward(coins)) << "a second press pays nothing";
        EXPECT_EQ(coins, 0);
        seen.insert(player->Coins() - before);
        EXPECT_FALSE(SettingsStore::HasKey("gift_timer_ready"));
        EXPECT_TRUE(GlobalTimer::Exist("gift_timer")) << "the next countdown runs";
    }
    EXPECT_EQ(*seen.begin(), 10);
    EXPECT_EQ(*seen.rbegin(), 19) << "never 20";
    // The upper bound of 20 is excluded, which leaves the ten amounts 10 to 19.
    EXPECT_EQ(seen.size(), 10u);
    // Two events per gift, true when it becomes ready and false when it is taken. Refused takes
    // raise none.
    EXPECT_EQ(raised.size(), 400u);
    EXPECT_EQ(raised[0], true);
    EXPECT_EQ(raised[1], false);
}

TEST_F(TimeGiftControllerTest, EqualBoundsPayExactlyThatAmountAndHugeBoundsStayInRange) {
    struct Case {
        std::int64_t min, max;
    } cases[] = {{50, 50}, {0, 0}, {70, 20}, {4'000'000'000LL, 4'000'000'003LL}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.min);
        // Removes what the previous case stored, including the countdown begun by its take, which
        // the new controller would otherwise resume.
        SettingsStore::DeleteAll();
        player->SetCoinsCount(0);
        TimeGiftController* c = Open(1);
        // Set after the controller has started, which works because the bounds are used when the
        // gift is taken.
        c->minCoins = k.min;
        c->maxCoins = k.max;
        Live(60);
        std::int64_t coins = -1;
        ASSERT_TRUE(c->ApplyReward(coins));
        if (k.max <= k.min) {
            EXPECT_EQ(coins, k.min);
        } else {
            EXPECT_GE(coins, k.min);
            EXPECT_LT(coins, k.max);
        }
        EXPECT_EQ(player->Coins(), coins);
        Close(c);
    }
}

TEST_F(TimeGiftControllerTest, AReadyGiftAndARunningCountdownOutliveTheRun) {
    TimeGiftController* c = Open();
    Live(5 * 60);
    Close(c);
    // Closed with 15 minutes left; back 10 minutes later the countdown has gone on.
    clock.Advance(10 * 60);
    c = Open();
    EXPECT_FALSE(c->HaveGift());
    // 5 minutes played and 10 away leave 5 of the 20. The next absence of 6 minutes then passes
    // the end by one.
    EXPECT_FLOAT_EQ(c->RestMinutes(), 5);
    Close(c);
    // It ended while the game was closed: ready at the first frame.
    clock.Advance(6 * 60);
    c = Open();
    EXPECT_TRUE(c->HaveGift());
    Close(c);
    // Ready at close, ready at the next start, with no countdown of its own.
    clock.Advance(3 * 3600);
    c = Open();
    EXPECT_TRUE(c->HaveGift());
    EXPECT_FALSE(GlobalTimer::Exist("gift_timer"));
    std::int64_t coins = 0;
    EXPECT_TRUE(c->ApplyReward(coins));
    Close(c);
    c = Open();
    EXPECT_FALSE(c->HaveGift());
    // The clock has not moved since the take, so the reopened controller resumes the new countdown
    // at its full length.
    EXPECT_FLOAT_EQ(c->RestMinutes(), 20);
}

TEST_F(TimeGiftControllerTest, WithoutGlobalTimeEveryStartBeginsANewCountdown) {
    TimeGiftController* c = Open(20, false);
    Live(15 * 60);
    Close(c);
    clock.Advance(60);
    c = Open(20, false);
    // 16 minutes have passed since the first start, but without global time they do not count and
    // the countdown is back at 20, not at 4.
    EXPECT_FLOAT_EQ(c->RestMinutes(), 20);
    EXPECT_FALSE(c->HaveGift());
}

// The header's countdown shows minutes and seconds only: a 90-minute gift reads 30:00 with 1 h 30 left.
TEST_F(TimeGiftControllerTest, TheCountdownShowsMinutesAndSecondsOfWhatIsLeft) {
    Testing::LogCapture quiet;
    GameObject* canvas = GameObject::Create("canvas");
    canvas->AddComponent<Canvas>();
    GameObject* header = GameObject::Create("header", canvas);
    header->AddComponent<UIRect>()->sizeDelta = {1280, 120};
    TimeGiftBuilder::Gift gift = TimeGiftBuilder::Build(header);
    // Replaces the gift's length before the first frame starts the countdown.
    gift.controller->giftTime = 90;
    engine.RunFrames(3);
    EXPECT_EQ(gift.countdown->text, "30:00");
    EXPECT_TRUE(gift.countdown->gameObject()->activeInHierarchy());
    EXPECT_FALSE(gift.button->gameObject()->activeInHierarchy());
    clock.Advance(65);
    engine.RunFrames(1);
    // 90 minutes less 65 seconds is 1 h 28 min 55 s, and the hour is left out of the text.
    EXPECT_EQ(gift.countdown->text, "28:55");
    EXPECT_FLOAT_EQ(gift.controller->RestHours(), 1);
    // Advances to 7 seconds before the end, counting the 65 already gone, to show that both fields
    // are padded with zeros.
    clock.Advance(90 * 60 - 65 - 7);
    engine.RunFrames(1);
    EXPECT_EQ(gift.countdown->text, "00:07");
    clock.Advance(7);
    engine.RunFrames(1);
    EXPECT_TRUE(gift.button->gameObject()->activeInHierarchy());
    EXPECT_FALSE(gift.countdown->gameObject()->activeInHierarchy());
    EXPECT_EQ(TimeGiftGUIController::TimerText(7, 5), "07:05");
    // Fractions of a second are cut off, since rounding 59.6 would show 60 seconds.
    EXPECT_EQ(TimeGiftGUIController::TimerText(19, 59.6f), "19:59");
}

}  // namespace
}  // namespace Norq
