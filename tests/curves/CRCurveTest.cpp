/*
 * Checks a spline through handles whose positions are looked up by distance along the straight
 * polygon between them. Most tests start from one path with a right angle, 7 units long, so that
 * expected values can be worked out by hand. The edit test changes that path step by step, and
 * each check builds on the edits before it.
 */
#include <gtest/gtest.h>

#include "curves/CRCurve.h"
#include "platform/Engine.h"
#include "support/LogCapture.h"

using namespace Norq;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Controls (0,0) (0,0) (3,0) (3,4) (3,4): distances 0 0 3 7 7.
CRCurve Corner() {
    return CRCurve({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}});
}

}  // namespace

TEST(CRCurveTest, ControlPointsDoubleTheEndsAndDistancesFollowThePolygon) {
    const CRCurve c = Corner();
    ASSERT_EQ(c.controlPositions.size(), 5u);
    EXPECT_EQ(c.controlPositions[0], c.controlPositions[1]);
    EXPECT_EQ(c.controlPositions[3], c.controlPositions[4]);
    EXPECT_EQ(c.distances, (std::vector<float>{0, 0, 3, 7, 7}));
    EXPECT_EQ(c.Length(), 7);
    EXPECT_EQ(c.HandlesCount(), 3);
    EXPECT_EQ(MCurve().Length(), 0);
    EXPECT_EQ(MCurve().HandlesCount(), 0);
}

TEST(CRCurveTest, PositionsAtDistances) {
    const CRCurve c = Corner();
    struct Case {
        float d;
        Vector3 expected;
    };
    const Case cases[] = {
        {0, {0, 0, 0}},
        {7, {3, 4, 0}},  // the length itself is the last point, not the start again
        {3, {3, 0, 0}},
        {1.5f, {1.5f, -0.25f, 0}},  // t = 0.5 of the first span, by the formula
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.d);
        ExpectNear(c.GetPosition(k.d), k.expected);
    }
    // Past the end starts again; negative counts back from the end.
    ExpectNear(c.GetPosition(1.5f * 7), c.GetPosition(3.5f));
    // With a length of 7, -1 becomes 7 - 1 = 6, and the 10.5 above becomes 10.5 - 7 = 3.5.
    ExpectNear(c.GetPosition(-1), c.GetPosition(6));
    // Three positions split the length evenly, both ends included: distances 0, 3.5 and 7.
    const std::vector<Vector3> three = c.GetPositions(3);
    ASSERT_EQ(three.size(), 3u);
    ExpectNear(three[1], c.GetPosition(3.5f));
    ExpectNear(three[2], {3, 4, 0});
}

TEST(CRCurveTest, DegeneratePathsDoNotDivideByZero) {
    // A single handle gives a path of length zero, so each distance must yield that handle.
    const CRCurve one({{2, 5, 0}});
    ExpectNear(one.GetPosition(0), {2, 5, 0});
    ExpectNear(one.GetPosition(3), {2, 5, 0});
    ExpectNear(CRCurve().GetPosition(1), {0, 0, 0});
}

TEST(CRCurveEditTest, EditsRebuildAndLog) {
    // The engine comes before the log capture, so it is also destroyed after it.
    Engine engine;
    Testing::LogCapture log;
    CRCurve c = Corner();
    // An index puts the new point halfway to the next handle: between (0,0) and (3,0) that is
    // (1.5,0), which leaves the length at 7.
    c.AddPoint(0);
    EXPECT_EQ(c.handlesPositions[1], (Vector3{1.5f, 0, 0}));
    EXPECT_EQ(c.controlPositions.size(), 6u);
    EXPECT_EQ(c.Length(), 7);
    // After the insertion, handle 3 is the last one. Moving it from (3,4) to (3,8) makes the
    // length 3 + 8 = 11.
    c.ChangePoint(3, {3, 8, 0});
    EXPECT_EQ(c.Length(), 11);
    c.RemovePoint(1);
    EXPECT_EQ(c.HandlesCount(), 3);
    // A position is appended at the end: from (3,8) to (0,8) adds 3, giving 14.
    c.AddPoint(Vector3{0, 8, 0});
    EXPECT_EQ(c.Length(), 14);
    // Indexes outside the handles change nothing.
    c.AddPoint(3);
    c.RemovePoint(7);
    c.ChangePoint(-1, {});
    // Index 3 was the last handle, with no next one to put a point before, so AddPoint(3) added
    // nothing either.
    EXPECT_EQ(c.HandlesCount(), 4);
    EXPECT_EQ(c.GetHandlePosition(9), Vector3::zero());
    const auto all = log.All();
    EXPECT_EQ(std::count(all.begin(), all.end(), "Add point: 0"), 1);
    EXPECT_EQ(std::count(all.begin(), all.end(), "Remove point: 1"), 1);
}
