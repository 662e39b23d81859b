/*
 * Checks the conversion of ISO text to UTC seconds, then the replaceable wall clock behind
 * Time::Wall(). The clock test installs a clock with SetWallClock, drives it through engine frames
 * and uninstalls it before the clock goes out of scope.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Engine.h"
#include "platform/Time.h"

namespace Norq {
namespace {

TEST(WallClockTest, IsoTimesReadAsUtcSecondsAndImpossibleDatesAreRefused) {
    struct Case {
        std::string text;
        bool ok;
        std::int64_t utc;
    } cases[] = {
        {"1970-01-01", true, 0},
        {"2027-01-03T10:00:00", true, 1798970400},
        {"2027-01-03T10:00:00Z", true, 1798970400},
        {"2027-01-03 10:00:00", true, 1798970400},
        {"2028-02-29T23:59:59", true, 1835481599},
        {"2027-02-29", false, 0},
        {"1969-12-31T23:59:59", false, 0},
        {"2027-1-3", false, 0},
        {"2027-01-03T24:00:00", false, 0},
        {"2027-01-03T10:00", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        // Starts at -1, so the 1970 case, whose right answer is 0, fails if the parser returns
        // true without writing t.
        std::int64_t t = -1;
        EXPECT_EQ(ParseIsoUtc(c.text, t), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(t, c.utc) << c.text;
        }
    }
}

// A headless run's clock starts at its given moment and moves with the engine's frames, scaled or not;
// an offset clock is the system's moved by whole seconds.
TEST(WallClockTest, AHeadlessClockRunsWithTheFramesAndAnOffsetMovesTheSystemClock) {
    Engine engine;
    engine.SetFrameClock(std::make_unique<FixedFrameClock>(0.1));
    const EngineWallClock clock(1798970400);
    Time::SetWallClock(&clock);
    EXPECT_EQ(Time::Wall().NowUtcSeconds(), 1798970400);
    // Scale 0 stops scaled time, so the clock can advance only by real frame time: 20 frames of
    // 0.1 s give 2000 ms.
    Time::SetTimeScale(0);
    engine.RunFrames(20);
    EXPECT_EQ(Time::Wall().NowUtcMillis(), 1798970400000 + 2000) << "real frames, whatever the time scale";
    EXPECT_EQ(Time::Wall().NowLocalSeconds(), Time::Wall().NowUtcSeconds());
    // Time holds a pointer to the local clock, so it must be cleared before that clock is
    // destroyed.
    Time::SetWallClock(nullptr);

    const SystemWallClock system;
    const OffsetWallClock dayAhead(86400);
    const std::int64_t delta = dayAhead.NowUtcSeconds() - system.NowUtcSeconds();
    EXPECT_GE(delta, 86400);
    EXPECT_LE(delta, 86401);
}

}  // namespace
}  // namespace Norq
