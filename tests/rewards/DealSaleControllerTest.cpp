/*
 * Checks a deal that alternates between an offer and a pause of three hours each, with the timer
 * of the current phase kept in the store. Open puts the controller and its display on one object
 * and records what the display reports; Live moves the clock and runs a frame; Close removes the
 * object but leaves the stored timer, so another Open acts as a restart. Time passed while closed
 * counts like time played.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ShopTemplates.h"
#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "progression/GlobalTimer.h"
#include "rewards/DealSaleController.h"
#include "rewards/DealSaleGUIController.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

namespace Norq {
namespace {

constexpr std::int64_t kStart = 1798970400;  // 2027-01-03 10:00:00 UTC
constexpr std::int64_t kHour = 3600;
// The names under which the controller stores its two timers. Stored and the seeded timers below
// find them only by this exact spelling.
const char* kWorking = "dealWorking_Timer";
const char* kPaused = "dealPaused_Timer";

class DealSaleControllerTest : public Testing::EngineTest {
protected:
    // Set before a test can create a controller, so its timers start from kStart.
    DealSaleControllerTest() { Time::SetWallClock(&clock); }
    DealSaleController* Open() {
        GameObject* g = GameObject::Create("deal");
        auto* c = g->AddComponent<DealSaleController>();
        c->workingTimeSpan = ShopTemplates::kWorkingSpan;
        c->pausedTimeSpan = ShopTemplates::kPausedSpan;
        display = g->AddComponent<DealSaleGUIController>();
        // Subscribed before the first frames run, so the reports made at the start are recorded
        // too: the first entries are true and "03:00:00".
        display->SaleEvent.AddPermanent([this](bool on) { sales.push_back(on); });
        display->TimeUpdateEvent.AddPermanent([this](const std::string& t) { times.push_back(t); });
        engine.RunFrames(2);
        return c;
    }
    void Close(DealSaleController* c) {
        Destroy(c->gameObject());
        engine.RunFrames(1);
    }
    // The whole span passes in one jump with a single frame after it, so a test that wants to see
    // both sides of a change has to stop just before it.
    void Live(std::int64_t seconds) {
        clock.Advance(seconds);
        engine.RunFrames(1);
    }
    // Which of the two timers the store holds: "working", "paused", "both" or "none".
    static std::string Stored() {
        const bool w = GlobalTimer::Exist(kWorking), p = GlobalTimer::Exist(kPaused);
        return w && p ? "both" : w ? "working" : p ? "paused" : "none";
    }

    Testing::LogCapture log;
    ManualWallClock clock{kStart};
    DealSaleGUIController* display = nullptr;
    // Close does not empty these two lists, so after a restart only the last entries tell about
    // the new run.
    std::vector<bool> sales;
    std::vector<std::string> times;
};

TEST_F(DealSaleControllerTest, TheOfferIsOnForThreeHoursOffForThreeAndOnAgain) {
    DealSaleController* c = Open();
    EXPECT_TRUE(c->IsDealTime());
    EXPECT_EQ(Stored(), "working");
    EXPECT_EQ(times.back(), "03:00:00");
    Live(1);
    EXPECT_EQ(times.back(), "02:59:59");
    // 1 + 10798 = 10799 of the offer's 10800 seconds are gone, which leaves one second on the
    // display.
    Live(3 * kHour - 2);
    EXPECT_TRUE(c->IsDealTime());
    EXPECT_EQ(times.back(), "00:00:01");
    Live(1);
    EXPECT_FALSE(c->IsDealTime());
    EXPECT_EQ(times.back(), "00:00:00");
    EXPECT_EQ(Stored(), "paused");
    // The pause has the same edge: after 10799 seconds the offer is still off, and the next second
    // brings it back.
    Live(3 * kHour - 1);
    EXPECT_FALSE(c->IsDealTime());
    Live(1);
    EXPECT_TRUE(c->IsDealTime());
    EXPECT_EQ(Stored(), "working");
    EXPECT_EQ(times.back(), "03:00:00");
    // The end of the offer reports the state it leaves; the pause's start then turns it off.
    EXPECT_EQ(sales, (std::vector<bool>{true, true, false, true}));
}

// One hour of the pause is played and half an hour passes while closed, so 3:00 - 1:30 = 1:30 is
// left. Another 90 minutes then end it exactly.
TEST_F(DealSaleControllerTest, ARestartDuringThePauseGoesOnWithItsRemainingTimeAndTheOfferStaysOff) {
    DealSaleController* c = Open();
    Live(3 * kHour);
    ASSERT_FALSE(c->IsDealTime());
    Live(kHour);
    Close(c);
    clock.Advance(30 * 60);
    c = Open();
    EXPECT_FALSE(c->IsDealTime());
    EXPECT_EQ(Stored(), "paused");
    EXPECT_EQ(c->RestHours(), 1);
    EXPECT_EQ(c->RestMinutes(), 30);
    EXPECT_EQ(sales.back(), false);
    Live(90 * 60);
    EXPECT_TRUE(c->IsDealTime());
}

// 2:00 played and 0:15 closed leave 0:45 of the three hours.
TEST_F(DealSaleControllerTest, ARestartDuringTheOfferGoesOnWithItsRemainingTime) {
    DealSaleController* c = Open();
    Live(2 * kHour);
    Close(c);
    clock.Advance(15 * 60);
    c = Open();
    EXPECT_TRUE(c->IsDealTime());
    EXPECT_EQ(times.back(), "00:45:00");
    Live(45 * 60);
    EXPECT_FALSE(c->IsDealTime());
}

TEST_F(DealSaleControllerTest, PeriodsThatRanOutWhileClosedEndAtTheFirstFrameAndTheNextStartsThen) {
    DealSaleController* c = Open();
    Close(c);
    // Closed for ten hours: the offer ended 7 hours ago and its pause 4 hours ago, neither is replayed.
    clock.Advance(10 * kHour);
    c = Open();
    EXPECT_FALSE(c->IsDealTime());
    EXPECT_EQ(Stored(), "paused");
    // The pause is counted from the reopening and not from the stored end of the offer, so its
    // full three hours remain.
    EXPECT_EQ(c->RestHours(), 3);
    Live(3 * kHour);
    EXPECT_TRUE(c->IsDealTime());
}

TEST_F(DealSaleControllerTest, BothTimersStoredAreDroppedAndAFreshOfferStarts) {
    { GlobalTimer w(kWorking, 0, 1, 0, 0); }
    { GlobalTimer p(kPaused, 0, 2, 0, 0); }
    // Each timer object above is gone at the end of its own block, yet its stored entry stays. The
    // controller's own cycle keeps one entry at a time, so this state has to be made by hand.
    ASSERT_EQ(Stored(), "both");
    DealSaleController* c = Open();
    EXPECT_TRUE(c->IsDealTime());
    EXPECT_EQ(Stored(), "working");
    EXPECT_EQ(c->RestHours(), 3);
}

TEST_F(DealSaleControllerTest, ResetDataClearsTheCycleAndTheDealKey) {
    DealSaleController* c = Open();
    SettingsStore::SetInt("dealiapkey", 1);
    // No frame runs after the reset, so the checks see what the call itself leaves: an empty
    // store, while the controller still reports the offer as on.
    c->ResetData();
    EXPECT_EQ(Stored(), "none");
    EXPECT_FALSE(SettingsStore::HasKey("dealiapkey"));
    EXPECT_TRUE(c->IsDealTime());
}

TEST(DealSaleFormat, TheCountdownIsHoursMinutesSeconds) {
    // The arguments are days, hours, minutes and seconds. Days are folded into the hours, so 1 day
    // and 2 hours read as 24 + 2 = 26.
    EXPECT_EQ(DealSaleGUIController::FormatTime(0, 2, 59, 59), "02:59:59");
    EXPECT_EQ(DealSaleGUIController::FormatTime(0, 0, 0, 0), "00:00:00");
    // A deal longer than a day keeps its days as hours.
    EXPECT_EQ(DealSaleGUIController::FormatTime(1, 2, 3, 4), "26:03:04");
}

}  // namespace
}  // namespace Norq
