#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "util/EaseAnim.h"

using namespace Norq;

namespace {

float Curve(int ease, float x, float c = 2.0f, float d = 4.0f) {
    return GetEaseFunction(ease)(x * d, c, d);
}

}  // namespace

// Every curve starts at the start value and ends at the end value. Back and Elastic overshoot on the
// way (they leave the range between start and end); all others stay inside it.
TEST(EaseAnimTest, EveryCurveRunsFromStartToEnd) {
    const std::set<int> overshooting = {
        static_cast<int>(EaseAnim::EaseInBack),     static_cast<int>(EaseAnim::EaseOutBack),
        static_cast<int>(EaseAnim::EaseInOutBack),  static_cast<int>(EaseAnim::EaseInElastic),
        static_cast<int>(EaseAnim::EaseOutElastic), static_cast<int>(EaseAnim::EaseInOutElastic),
    };
    const float c = 2.0f;
    for (int e = 0; e < static_cast<int>(kEaseAnimCount); ++e) {
        SCOPED_TRACE(e);
        EXPECT_NEAR(Curve(e, 0), 0, 2e-3f);
        EXPECT_NEAR(Curve(e, 1), c, 1e-4f);
        float lo = 0, hi = 0;
        for (int i = 0; i <= 400; ++i) {
            const float v = Curve(e, i / 400.0f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        const bool leaves = lo < -1e-4f || hi > c + 1e-4f;
        EXPECT_EQ(leaves, overshooting.count(e) == 1) << "range " << lo << ".." << hi;
    }
}

// The classic families are built from one shape: In(x) = c - Out(1 - x), and In-Out runs In over the
// first half and Out over the second. Checking the identities catches a wrong term in any formula.
TEST(EaseAnimTest, InOutAndInOutCurvesFitTogether) {
    const int families[] = {1, 4, 7, 10, 13, 16, 19, 22, 28};  // the In curve of each family
    const float c = 3.0f, d = 2.0f;
    for (int in : families) {
        const bool back = in == static_cast<int>(EaseAnim::EaseInBack);
        const EaseFunction In = GetEaseFunction(in);
        const EaseFunction Out = GetEaseFunction(in + 1);
        const EaseFunction InOut = GetEaseFunction(in + 2);
        for (int i = 0; i <= 20; ++i) {
            const float t = d * i / 20.0f;
            SCOPED_TRACE(testing::Message() << "curve " << in << " t " << t);
            EXPECT_NEAR(In(t, c, d), c - Out(d - t, c, d), 1e-4f);
            if (back) continue;  // its In-Out curve overshoots by its own, larger factor
            if (t < d / 2)
                EXPECT_NEAR(InOut(t, c, d), In(2 * t, c, d) / 2, 1e-4f);
            else
                EXPECT_NEAR(InOut(t, c, d), c / 2 + Out(2 * t - d, c, d) / 2, 1e-4f);
        }
    }
}

TEST(EaseAnimTest, SpotValues) {
    const float c = 2.0f;
    EXPECT_NEAR(Curve(static_cast<int>(EaseAnim::EaseInOutExpo), 0.5f), c / 2, 1e-6f);
    EXPECT_FLOAT_EQ(Curve(static_cast<int>(EaseAnim::EaseInOutElastic), 0.5f), c / 2);
    EXPECT_NEAR(Curve(static_cast<int>(EaseAnim::EaseInQuad), 0.5f), c / 4, 1e-6f);
    EXPECT_NEAR(Curve(static_cast<int>(EaseAnim::EaseOutCubic), 0.5f), c * 0.875f, 1e-6f);
    EXPECT_NEAR(Curve(static_cast<int>(EaseAnim::EaseOutBounce), 1 / 2.75f), c, 1e-5f);
    // The classic back overshoot is about 10 %.
    float lowest = 0;
    for (int i = 0; i <= 1000; ++i)
        lowest = std::min(lowest, Curve(static_cast<int>(EaseAnim::EaseInBack), i / 1000.0f, 1));
    EXPECT_NEAR(lowest, -0.1f, 0.002f);
    // The elastic end wobbles around the end value and settles on it.
    EXPECT_NEAR(Curve(static_cast<int>(EaseAnim::EaseOutElastic), 0.999f), c, 0.01f);
}

TEST(EaseAnimTest, NumbersOutsideTheTableAreLinear) {
    for (int e : {0, 31, -1, 1000}) EXPECT_EQ(GetEaseFunction(e), Ease::EaseLinear) << e;
    EXPECT_EQ(GetEaseFunction(EaseAnim::EaseOutBounce), Ease::EaseOutBounce);
    EXPECT_EQ(kEaseAnimTable[static_cast<int>(EaseAnim::EaseInOutElastic)], Ease::EaseInOutElastic);
}
