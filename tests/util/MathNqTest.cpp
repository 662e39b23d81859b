/*
 * These tests check interpolation for integers, floating-point numbers and Decimal, and the angle
 * of a vector measured from the x axis. The integer cases centre on rounding and on ranges too
 * wide for plain arithmetic, the angle cases on staying within 0 up to but not including 360.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "util/MathNq.h"

using namespace Norq;

TEST(MathNqTest, IntegerLerpRoundsTiesToEven) {
    EXPECT_EQ(MathNq::Lerp(0, 10, 0.25f), 2);  // 2.5
    EXPECT_EQ(MathNq::Lerp(0, 10, 0.75f), 8);  // 7.5
    EXPECT_EQ(MathNq::Lerp(0, 10, 0.35f), 4);  // 3.5 (in single precision just above it)
    // The offset is rounded, not the final value: -2.5 goes to the even -2, and 10 - 2 = 8.
    EXPECT_EQ(MathNq::Lerp(10, 0, 0.25f), 8);  // 10 + round(-2.5)
    EXPECT_EQ(MathNq::Lerp(0, 10, 1.5f), 10);
    EXPECT_EQ(MathNq::Lerp(0, 10, -0.5f), 0);
    EXPECT_EQ(MathNq::Lerp(std::int64_t{300}, std::int64_t{800}, 0.5f), 550);
    EXPECT_EQ(MathNq::Lerp(std::int64_t{0}, std::int64_t{10}, 0.25f), 2);
}

TEST(MathNqTest, IntegerLerpOfLargeRangesStaysInsideThem) {
    const std::int64_t big = std::int64_t{1} << 40;
    EXPECT_EQ(MathNq::Lerp(std::int64_t{0}, big, 0.5f), big / 2);
    // 2^24 + 1 is not a float: the step is coarse, as documented, but the end is not overshot.
    EXPECT_EQ(MathNq::Lerp(0, (1 << 24) + 1, 1.0f), 1 << 24);

    constexpr auto i64min = std::numeric_limits<std::int64_t>::min();
    constexpr auto i64max = std::numeric_limits<std::int64_t>::max();
    // The distance between these ends is 2^64 - 1, more than a signed 64-bit integer holds, so it
    // must not be computed in that type. At t = 1 the result has to be exactly the end, in both
    // directions.
    EXPECT_EQ(MathNq::Lerp(i64min, i64max, 1.0f), i64max);
    EXPECT_EQ(MathNq::Lerp(i64max, i64min, 1.0f), i64min);
    EXPECT_EQ(MathNq::Lerp(i64min, i64max, 0.0f), i64min);
    constexpr auto i32min = std::numeric_limits<std::int32_t>::min();
    constexpr auto i32max = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(MathNq::Lerp(i32min, i32max, 1.0f), i32max);
    // 2147483647 - 2147483648 = -1, although the step applied to the start is worked out in float.
    EXPECT_EQ(MathNq::Lerp(i32max, i32min, 0.5f), -1);  // the float step is exactly -2^31
}

TEST(MathNqTest, FloatingLerpClampsT) {
    EXPECT_DOUBLE_EQ(MathNq::Lerp(1.0, 3.0, 0.25), 1.5);
    EXPECT_DOUBLE_EQ(MathNq::Lerp(1.0, 3.0, 2.0), 3.0);
    EXPECT_DOUBLE_EQ(MathNq::Lerp(1.0, 3.0, -1.0), 1.0);
    const Decimal a = 0.1L, b = 0.3L;
    EXPECT_EQ(MathNq::Lerp(a, b, Decimal{0.5L}), a + (b - a) * 0.5L);
    // t is clamped to 1, and the comparison is exact, so the result must be b without a rounding
    // error.
    EXPECT_EQ(MathNq::Lerp(a, b, Decimal{7}), b);
}

TEST(MathNqTest, FullAngleFromTheXAxis) {
    struct Case {
        Vector2 v;
        float degrees;
    };
    const Case cases[] =
        {
            {{1, 0}, 0},  {{0, 1}, 90},     {{-1, 0}, 180},   {{0, -1}, 270},
            {{1, 1}, 45}, {{1, -1}, 315},   {{-3, -3}, 225},  {{0.5f, 0}, 0},
            {{0, 0}, 0},  {{1e-20f, 0}, 0}, {{1, -1e-9f}, 0},  // just below the axis is 0, not 360
        };
    for (const auto& c : cases) {
        const float a = MathNq::GetFullAngleOX(c.v);
        EXPECT_NEAR(a, c.degrees, 1e-3f) << c.v.x << "," << c.v.y;
        // The tolerance above would accept a tiny negative angle such as the raw one of {1,
        // -1e-9}. Adding 360 to that rounds to 360 in float, which the upper bound excludes.
        EXPECT_GE(a, 0.0f);
        EXPECT_LT(a, 360.0f);
    }
}
