/*
 * Covers time counted within a session and the parts built on it. SessionTimer is fed absolute
 * times through Update and adds up the differences while it runs; SessionLocalTimer feeds such
 * timing from engine frames and restarts after each end. The last test moves a manual wall clock
 * over the local hour at which night turns into day.
 */
#include "progression/SessionTimer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "progression/DayNightTracker.h"
#include "progression/SessionLocalTimer.h"
#include "progression/TimeSpanHolder.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

namespace Norq {
namespace {

TEST(SessionTimerTest, PausedTimeIsNotCountedAndTheEndComesOnce) {
    SessionTimer t(30);
    int ends = 0;
    std::vector<float> rest;
    t.TimePassedEvent.AddPermanent([&] { ++ends; });
    t.TickRestFullSecondsEvent.AddPermanent([&](float r) { rest.push_back(r); });
    t.Start();
    t.Update(100);  // the first update only takes the time
    EXPECT_EQ(rest, std::vector<float>({30}));
    t.Update(110);
    t.Pause();
    t.Update(120);
    t.Update(130);
    t.Start();
    // Passed time is 10 s from before the pause plus 5 s from 130 to 135. Updates during the pause
    // add nothing but still move the reference time, otherwise the 20 s from 110 to 130 would be
    // counted here.
    t.Update(135);
    EXPECT_FLOAT_EQ(t.passedTime, 15);
    EXPECT_EQ(rest.back(), 15);
    // 15 + 25 = 40 s, beyond the length of 30, so the end is raised here and not again at 170.
    t.Update(160);
    t.Update(170);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(t.IsTimePassed());
    t.AddTimeSpan(100);  // too late: the time has passed
    EXPECT_FLOAT_EQ(t.InitTime(), 30);
    t.Restart();
    // After a restart the first update again sets the reference, so 172.5 gives 1.5 s.
    t.Update(171);
    t.Update(172.5f);
    EXPECT_FLOAT_EQ(t.passedTime, 1.5f);
    EXPECT_FLOAT_EQ(SessionTimer(-4).InitTime(), 0);
}

class SessionLocalTimerTest : public Testing::EngineTest {};

TEST_F(SessionLocalTimerTest, OneDriverTicksWithGameTimeRestartsAndLogs) {
    Testing::LogCapture log;
    auto* a = GameObject::Create("timer")->AddComponent<SessionLocalTimer>();
    a->seconds = 2;
    auto* b = GameObject::Create("second")->AddComponent<SessionLocalTimer>();
    (void)b;
    int ends = 0;
    engine.Tick(0.1);
    EXPECT_EQ(SessionLocalTimer::Instance(), a);
    a->TimePassedEvent.AddPermanent([&] { ++ends; });
    for (int i = 0; i < 50; ++i) engine.Tick(0.1);
    // About 5 s of game time hold two full runs of 2 s; a third would need 6 s.
    EXPECT_EQ(ends, 2) << "restarts itself after each end";
    bool sawRest = false, sawEnd = false;
    for (const auto& line : log.All()) {
        // rfind with position 0 tests for a prefix, leaving out the seconds value, which differs
        // from line to line.
        sawRest |= line.rfind("Rest days: 0 ;hours: 0 ;minutes: 0 ;seconds: ", 0) == 0;
        sawEnd |= line == "Time full passed";
    }
    EXPECT_TRUE(sawRest);
    EXPECT_TRUE(sawEnd);
}

TEST_F(SessionLocalTimerTest, DayNightFollowsTheLocalHour) {
    // 04:59:59 local, then 05:00:00.
    ManualWallClock clock(4 * 3600 + 59 * 60 + 59 - 3600 + 86400 * 365, 3600);
    Time::SetWallClock(&clock);
    auto* tracker = GameObject::Create("daynight")->AddComponent<DayNightTracker>();
    std::vector<std::string> seen;
    tracker->DayEvent.AddPermanent([&] { seen.push_back("day"); });
    tracker->NightEvent.AddPermanent([&] { seen.push_back("night"); });
    engine.Tick(0.1);
    clock.Advance(1);
    // Runs 1.5 s of frames, so the tracker need not react in the very next frame. The exact list
    // below also shows that day is not raised repeatedly.
    for (int i = 0; i < 15; ++i) engine.Tick(0.1);
    EXPECT_EQ(seen, std::vector<std::string>({"night", "day"}));
    // 86400 + 2 * 3600 + 3 * 60 + 4 = 93784; a holder with no values given stands for three hours.
    EXPECT_EQ((TimeSpanHolder{1, 2, 3, 4}.GetTimeSpan()), 93784);
    EXPECT_EQ(TimeSpanHolder{}.GetTimeSpan(), 3 * 3600);
}

}  // namespace
}  // namespace Norq
