/*
 * Checks the geometry helpers of ProcCurve against values worked out by hand: bowed lines and
 * arches, points on circles and arcs, tangent points, and the conversion of values to bytes and
 * back. The helpers are called directly, without a scene; the engine and the log capture serve the
 * test that reads logged messages.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "curves/ProcCurve.h"
#include "platform/Engine.h"
#include "support/LogCapture.h"

using namespace Norq;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
}  // namespace

TEST(ProcCurveTest, BowAndArch) {
    // A 45° line bowed by √2: the inner points move by (−1, 1).
    const auto bow = ProcCurve::SimpleCurve2D({0, 0, 0}, {4, 4, 0}, 5, std::sqrt(2.0f));
    ASSERT_EQ(bow.size(), 5u);
    ExpectNear(bow[0], {0, 0, 0});
    // The middle of the line is (2, 2), and the shift of (−1, 1) takes it to (1, 3). The ends
    // stay.
    ExpectNear(bow[2], {1, 3, 0});
    ExpectNear(bow[4], {4, 4, 0});
    // Upright: no slope to bow against, the points stay on the line.
    ExpectNear(ProcCurve::SimpleCurve2D({0, 0, 0}, {0, 4, 0}, 3, 5)[1], {0, 2, 0});

    // Chord of 4 along x: the right-hand normal points down; apex h, the side points h·(1 − ¼).
    const auto arch = ProcCurve::ArcCurve2D({0, 0, 0}, {4, 0, 0}, 2, 2);
    ASSERT_EQ(arch.size(), 5u);
    // The side points lie 1 from the middle of a half chord of 2, so they lose (1/2)² = ¼ of the
    // height: 2·¾ = 1.5.
    ExpectNear(arch[1], {1, -1.5f, 0});
    ExpectNear(arch[2], {2, -2, 0});
    ExpectNear(arch[3], {3, -1.5f, 0});
    ExpectNear(arch[4], {4, 0, 0});
    EXPECT_EQ(ProcCurve::ArcCurve2D({0, 0, 0}, {4, 0, 0}, 0, 2).size(), 3u);
}

TEST(ProcCurveTest, CirclesArcsAndTangents) {
    Engine engine;
    Testing::LogCapture log;
    // True turns the vector a quarter counterclockwise, false clockwise.
    EXPECT_EQ(ProcCurve::Perpendicular({1, 2}, true), (Vector2{-2, 1}));
    EXPECT_EQ(ProcCurve::Perpendicular({1, 2}, false), (Vector2{2, -1}));

    // A full circle is split into 360 / 4 = 90° steps, so the start is not repeated at the end.
    const auto circle = ProcCurve::CirclePointsAroundZ({2, 0, 1}, {0, 0, 1}, 360, 4);
    ASSERT_EQ(circle.size(), 4u);
    ExpectNear(circle[0], {2, 0, 1});
    ExpectNear(circle[1], {0, 2, 1});
    ExpectNear(circle[2], {-2, 0, 1});

    std::vector<Vector3> arc;
    // An arc includes both its ends, so three points over 90° are 90 / 2 = 45° apart.
    ProcCurve::ArcPoints({0, 0, 3}, 1, 0, 90, 3, arc);
    ASSERT_EQ(arc.size(), 3u);
    ExpectNear(arc[1], {std::sqrt(0.5f), std::sqrt(0.5f), 3});
    ExpectNear(arc[2], {0, 1, 3});
    // The directions stand for angles: (0, 1) is 90° and (-1, 0) is 180°, as the log checks below
    // confirm.
    const auto arc2 = ProcCurve::ArcPoints({0, 0, 0}, 2, Vector2{0, 1}, Vector2{-1, 0}, 2);
    ExpectNear(arc2[0], {0, 2, 0});
    ExpectNear(arc2[1], {-2, 0, 0});

    // From (2, 0) the tangents touch a unit circle at 60° either side.
    const auto [a, b] = ProcCurve::GetTangenteToCircleFromOuterPoint({0, 0}, 1, {2, 0});
    // The cosine of the angle is radius over distance, 1/2, hence x = 0.5 and y = ±√0.75. Which
    // tangent comes first is left open.
    EXPECT_NEAR(a.x, 0.5f, 1e-5f);
    EXPECT_NEAR(std::fabs(a.y), std::sqrt(0.75f), 1e-5f);
    EXPECT_NEAR(a.y, -b.y, 1e-5f);
    // (2, 1) is 1 from the centre with a radius of 3, so there is no tangent and both results are
    // the centre.
    const auto inside = ProcCurve::GetTangenteToCircleFromOuterPoint({1, 1}, 3, {2, 1});
    EXPECT_EQ(inside.first, (Vector2{1, 1}));
    EXPECT_EQ(inside.second, (Vector2{1, 1}));
    const auto all = log.All();
    EXPECT_EQ(std::count(all.begin(), all.end(), "No tangents, point inside circle"), 1);
    EXPECT_EQ(std::count(all.begin(), all.end(), "startAngle90"), 1);
    EXPECT_EQ(std::count(all.begin(), all.end(), "endAngle180"), 1);
}

TEST(ProcCurveTest, BytesRoundTrip) {
    const std::vector<float> values{1.5f, -2, 3e9f};
    auto bytes = ProcCurve::ToByteArray(values);
    EXPECT_EQ(bytes.size(), 12u);
    EXPECT_EQ(ProcCurve::FromByteArray<float>(bytes), values);
    bytes.push_back(7);  // not a whole value
    // Thirteen bytes hold three floats of four bytes; the odd one is dropped.
    EXPECT_EQ(ProcCurve::FromByteArray<float>(bytes).size(), 3u);
}
