#include <gtest/gtest.h>

#include <cmath>

#include "curves/CatmullRommCurve.h"

using namespace Norq;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

const Vector3 P0{0, 0, 0}, P1{1, 0, 0}, P2{2, 1, 0}, P3{3, 3, 0};

}  // namespace

TEST(CatmullRommCurveTest, FormulaValuesAndDerivative) {
    Vector3 d;
    ExpectNear(CatmullRommCurve::GetCatmullRomPosition(0, P0, P1, P2, P3, d), P1);
    ExpectNear(d, (P2 - P0) * 0.5f);
    ExpectNear(CatmullRommCurve::GetCatmullRomPosition(1, P0, P1, P2, P3), P2);
    // Worked by hand from the formula with tension 1/2.
    ExpectNear(CatmullRommCurve::GetCatmullRomPosition(0.5f, P0, P1, P2, P3, d), {1.5f, 0.375f, 0});
    ExpectNear(d, {1, 1, 0});
}

TEST(CatmullRommCurveTest, SamplesAStraightLineEvenly) {
    // Handles on a line: the spline is the line, and the straight-step distance is its length.
    const CatmullRommCurve c({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, 0.05f);
    ASSERT_EQ(c.controlPositionsExt.size(), 2u + 2 * 20 + 1);
    EXPECT_NEAR(c.LengthCPE(), 20, 1e-3f);
    EXPECT_EQ(c.controlPositionsExt.front().dirToNext, c.controlPositionsExt[1].dirToNext);
    Vector3 dir;
    ExpectNear(c.GetPositionEL(0, dir), {0, 0, 0});
    ExpectNear(c.GetPositionEL(c.LengthCPE()), {20, 0, 0});
    const std::vector<Vector3> five = c.GetPositionsEL(5);
    ASSERT_EQ(five.size(), 5u);
    ExpectNear(five.front(), {0, 0, 0});
    ExpectNear(five.back(), {20, 0, 0});
    // Doubled end points bunch the samples near the ends, so the middle is only near 10.
    EXPECT_NEAR(five[2].x, 10, 0.5f);
}

TEST(CatmullRommCurveTest, BeyondTheEndsGoesOnAlongTheTangents) {
    const CatmullRommCurve line({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, 0.05f);
    Vector3 dir;
    ExpectNear(line.GetPositionEL(-5, dir), {-5, 0, 0}, 1e-3f);
    EXPECT_GT(dir.x, 0) << "before the start the direction still points forward";
    ExpectNear(line.GetPositionEL(line.LengthCPE() + 4, dir), {24, 0, 0}, 1e-3f);
    EXPECT_GT(dir.x, 0);

    // Round a corner, the path leaves the last handle the way its last steps went: upwards.
    const CatmullRommCurve corner({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 0.05f);
    const Vector3 after = corner.GetPositionEL(corner.LengthCPE() + 4, dir);
    EXPECT_NEAR((after - Vector3{10, 10, 0}).magnitude(), 4, 1e-3f);
    EXPECT_GT(after.y, 13);
    EXPECT_GT(dir.y, 10 * std::fabs(dir.x));
}

TEST(CatmullRommCurveTest, FewerThanTwoHandlesMakeNoSamples) {
    for (const std::vector<Vector3>& h : {std::vector<Vector3>{}, std::vector<Vector3>{{1, 2, 3}}}) {
        const CatmullRommCurve c(h, 0.05f);
        EXPECT_TRUE(c.controlPositionsExt.empty());
        EXPECT_EQ(c.LengthCPE(), 0);
        ExpectNear(c.GetPositionEL(3), {0, 0, 0});
    }
}
