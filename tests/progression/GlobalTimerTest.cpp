/*
 * Exercises a timer that keeps its start, end and last-update moments in SettingsStore, so it can
 * run on after the game was closed. A hand-moved wall clock stands in for real time: each test
 * advances it and then calls Update, which is where ticks and the end are raised. Constructing
 * with a length starts afresh under a name, while constructing with the name alone continues from
 * the stored keys. Reaching the end removes those keys.
 */
#include "progression/GlobalTimer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

namespace Norq {
namespace {

// 2027-01-03 10:00:00 UTC, local time one hour ahead.
constexpr std::int64_t kStart = 1798970400;

class GlobalTimerTest : public Testing::EngineTest {
protected:
    // Members are built before the constructor body runs, so clock already exists when its address
    // is handed over. The 3600 offset is why 10:00 UTC is stored as 11:00.
    GlobalTimerTest() { Time::SetWallClock(&clock); }
    ManualWallClock clock{kStart, 3600};
};

TEST_F(GlobalTimerTest, StoresItsThreeMomentsAsLocalGeneralDatesAndEndsAfterItsLength) {
    GlobalTimer t("gift_timer", 0, 0, 20, 0);
    EXPECT_EQ(SettingsStore::GetString("gift_timer_startTick"), "01/03/2027 11:00:00");
    EXPECT_EQ(SettingsStore::GetString("gift_timer_endTick"), "01/03/2027 11:20:00");
    EXPECT_EQ(SettingsStore::GetString("gift_timer_lastTick"), "01/03/2027 11:00:00");
    EXPECT_TRUE(GlobalTimer::Exist("gift_timer"));
    std::vector<double> ended;
    t.TimePassedEvent.AddPermanent([&](double planned, double real) { ended = {planned, real}; });
    // 1199 of the 1200 seconds: one short of the end, so RestTime below must give 0 days, 0 hours,
    // 0 minutes and 1 second.
    clock.Advance(20 * 60 - 1);
    t.Update();
    EXPECT_FALSE(t.IsTimePassed());
    EXPECT_EQ(SettingsStore::GetString("gift_timer_lastTick"), "01/03/2027 11:19:59");
    int d, h, m;
    float s;
    t.RestTime(d, h, m, s);
    EXPECT_EQ(std::vector<float>({float(d), float(h), float(m), s}), std::vector<float>({0, 0, 0, 1}));
    clock.Advance(1);
    t.Update();
    EXPECT_TRUE(t.IsTimePassed());
    // The first number is the planned length and the second the real one; they match because the
    // update falls exactly on the end.
    EXPECT_EQ(ended, std::vector<double>({1200, 1200}));
    EXPECT_FALSE(GlobalTimer::Exist("gift_timer"));
    EXPECT_FALSE(SettingsStore::HasKey("gift_timer_lastTick"));
    // Emptied so that a second report would show up in the check below.
    ended.clear();
    clock.Advance(5);
    t.Update();
    EXPECT_TRUE(ended.empty()) << "the end is reported once";
}

TEST_F(GlobalTimerTest, LengthsAreCutPerComponentAndDaysHaveNoBound) {
    struct Case {
        float d, h, m, s;
        double seconds;
    } cases[] = {
        {0, 1.5f, 90, 75, 1.5 * 3600 + 3600 + 60},
        {3, 30, 0, 0, 3 * 86400 + 24 * 3600},
        {-2, -1, -5, -9, 0},
        {400, 0, 0, 0, 400.0 * 86400},
    };
    // Each part is limited before the sum is made. In the first case 1.5 hours stay as 5400 s, 90
    // minutes are cut to 60 and 75 seconds to 60, giving 9060 s. In the second, 30 hours become 24
    // beside the 3 days. Negative parts count as 0.
    for (const Case& c : cases) {
        GlobalTimer t("t", c.d, c.h, c.m, c.s);
        EXPECT_DOUBLE_EQ(GlobalTimer::GetTimeSpanSeconds(t.startDT, t.endDT), c.seconds) << c.d << " " << c.h;
    }
}

TEST_F(GlobalTimerTest, AZeroLengthTimerEndsOnItsFirstUpdate) {
    GlobalTimer t("zero", 0, 0, 0, 0);
    std::vector<double> ended;
    t.TimePassedEvent.AddPermanent([&](double planned, double real) { ended = {planned, real}; });
    clock.AdvanceMillis(4);
    t.Update();
    // Stops the test if the event was not raised, since the next lines index into the vector.
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_EQ(ended[0], 0);
    EXPECT_NEAR(ended[1], 0.004, 1e-9);
}

// The game closed at 11:00 with a 20-minute timer and started again at 14:00: the timer ends on the first
// frame, reporting the planned and the much longer real length.
TEST_F(GlobalTimerTest, ATimerThatEndedWhileTheGameWasClosedIsReadyAtStart) {
    { GlobalTimer first("gift_timer", 0, 0, 20, 0); }
    clock.Advance(3 * 3600);
    ASSERT_TRUE(GlobalTimer::Exist("gift_timer"));
    Testing::LogCapture log;
    // The constructor without a length reads the stored moments instead of writing new ones, so
    // the end is still 11:20.
    GlobalTimer again("gift_timer");
    EXPECT_EQ(log.All().at(0),
              "-------------------- continue timer: gift_timer ; end time: 01/03/2027 11:20:00 "
              "------------------------");
    std::vector<double> ended;
    again.TimePassedEvent.AddPermanent([&](double planned, double real) { ended = {planned, real}; });
    again.Update();
    // Planned 1200 s against 10800 s on the clock since the stored start.
    EXPECT_EQ(ended, std::vector<double>({1200, 3 * 3600}));
}

TEST_F(GlobalTimerTest, ANewTimerReplacesTheStoredOneAndAContinuedOneWithoutKeysIsInert) {
    { GlobalTimer first("t", 0, 1, 0, 0); }
    clock.Advance(600);
    // Starts ten minutes into the first timer's hour. The stored end must move from 12:00 to
    // 11:15, and the stored start to 11:10.
    GlobalTimer second("t", 0, 0, 5, 0);
    EXPECT_EQ(GlobalTimer::GetEndTick("t"), second.endDT);
    EXPECT_EQ(GlobalTimer::GetStartTick("t"), second.startDT);
    EXPECT_EQ(GlobalTimer::GetLastTick("none"), GlobalTimer::MinValue);
    GlobalTimer missing("none");
    clock.Advance(3600);
    bool ended = false;
    missing.TimePassedEvent.AddPermanent([&](double, double) { ended = true; });
    // With no stored keys there is nothing to continue: the update raises no end, however late it
    // is, and must not create keys under the name.
    missing.Update();
    EXPECT_FALSE(ended);
    EXPECT_FALSE(GlobalTimer::Exist("none"));
}

TEST_F(GlobalTimerTest, TicksComeEachWholeSecondWithHalfSecondsRoundedToEven) {
    GlobalTimer t("t", 0, 1, 0, 0);
    std::vector<float> passed;
    int ticks = 0;
    t.TickPassedDaysHourMinSecEvent.AddPermanent([&](int, int, int, float s) {
        passed.push_back(s);
        ++ticks;
    });
    // Ticks are spaced from the last one, the start counting as the first such moment. 500 ms is
    // too little; at 12.5 s one tick reports 12; 1 ms later nothing comes; at 13.501 s, 1.001 s
    // after the last tick, the next reports 14. Seconds passed over between updates are not made
    // up.
    clock.AdvanceMillis(500);
    t.Update();
    EXPECT_EQ(ticks, 0) << "no tick before a whole second";
    clock.AdvanceMillis(12000);
    t.Update();
    clock.AdvanceMillis(1);
    t.Update();  // 0.001 s since the last tick: no tick
    clock.AdvanceMillis(1000);
    t.Update();  // 13.501 s passed
    EXPECT_EQ(passed, std::vector<float>({12, 14}));
    struct Case {
        std::int64_t ms;
        float seconds;
    } cases[] = {{12500, 12}, {12501, 13}, {13500, 13}, {59500, 59}, {59501, 60}, {3'723'499, 3}};
    // 13500 ms gives 13 and 13501 would be past the half. Rounding up does not carry into the
    // minutes, so 59501 ms reads as 60 seconds. 3723499 ms is 1 h 2 min 3.499 s, which leaves 3.
    for (const Case& c : cases) {
        int d, h, m;
        float sec;
        GlobalTimer::SplitSpan(c.ms, d, h, m, sec);
        EXPECT_EQ(sec, c.seconds) << c.ms;
    }
}

// (The rounding takes the milliseconds alone: half a second always adds nothing.)

// Moving the clock back delays everything: no tick until the clock passes the last tick again, and the
// end stays where it was, so the timer ends once, later.
TEST_F(GlobalTimerTest, AClockSetBackRaisesNoTickAndEndsOnce) {
    GlobalTimer t("t", 0, 0, 10, 0);
    int ticks = 0, ends = 0;
    t.TickRestSecondsEvent.AddPermanent([&](double) { ++ticks; });
    t.TimePassedEvent.AddPermanent([&](double, double) { ++ends; });
    clock.Advance(60);
    t.Update();
    ASSERT_EQ(ticks, 1);
    clock.Advance(-3600);
    // Counted from the start, the clock goes from 60 s back to -3540 s, and these ten minutes
    // bring it to -2940 s, still before the last tick at 60 s.
    for (int i = 0; i < 10; ++i) {
        clock.Advance(60);
        t.Update();
    }
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(ends, 0);
    // Brings the clock to 721 s after the start, past the 600 s end.
    clock.Advance(3600 + 61);
    t.Update();
    EXPECT_EQ(ends, 1);
    t.Update();
    EXPECT_EQ(ends, 1);
}

TEST_F(GlobalTimerTest, StoredDatesThatCannotBeReadAreLoggedAndReadAsNow) {
    Testing::LogCapture log;
    for (const char* bad : {"13/01/2027 10:00:00", "02/30/2027 10:00:00", "1/3/2027 10:00:00", "yesterday",
                            "01/03/2027 24:00:00"}) {
        // Equality with Now() holds because the manual clock stands still between the two calls.
        // Month 13, 30 February, missing leading zeros and hour 24 are all refused.
        EXPECT_EQ(GlobalTimer::DTFromSring(bad), GlobalTimer::Now()) << bad;
        EXPECT_EQ(log.All().back(), std::string(bad) + "--> Bad Format");
    }
    EXPECT_EQ(GlobalTimer::DTFromSring(""), GlobalTimer::Now());
    DateTime leap = 0;
    ASSERT_TRUE(GlobalTimer::TryParse("02/29/2028 23:59:59", leap));
    EXPECT_EQ(GlobalTimer::ToText(leap), "02/29/2028 23:59:59");
    // A broken end moment ends the timer at its next update.
    { GlobalTimer t("broken", 0, 5, 0, 0); }
    SettingsStore::SetString("broken_endTick", "garbage");
    // The unreadable end is taken as the present moment, which the clock has already reached when
    // Update runs.
    GlobalTimer t("broken");
    bool ended = false;
    t.TimePassedEvent.AddPermanent([&](double, double) { ended = true; });
    t.Update();
    EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace Norq
