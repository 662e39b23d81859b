/*
 * Samples a spline through the handles once, in the constructor, and afterwards answers distance
 * queries from the samples alone. A query finds the two samples around the distance and runs the
 * same spline formula again over them and their neighbours, which smooths the steps between
 * samples. Distances outside the sampled range use the two end tangents, which the constructor
 * takes from the first and last steps. Changed handles need a new object.
 */
#include "curves/CatmullRommCurve.h"

#include <algorithm>
#include <cmath>

namespace Norq {

namespace {
// A vector shorter than 1e-5 becomes zero, so a missing tangent gives no movement instead of a
// division by almost nothing.
Vector3 Unit(Vector3 v) {
    const float m = v.magnitude();
    return m < 1e-5f ? Vector3::zero() : v / m;
}

// Index modulo count, also for negative indexes.
int Wrap(int i, int count) {
    const int r = i % count;
    return r < 0 ? r + count : r;
}
}  // namespace

// At t = 0 this gives p1 and at t = 1 it gives p2; p0 and p3 only bend the way between, so
// neighbouring spans meet at their shared handle.
Vector3 CatmullRommCurve::GetCatmullRomPosition(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
    const Vector3 a = p1 * 2.0f;
    const Vector3 b = p2 - p0;
    const Vector3 c = p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3;
    const Vector3 d = -p0 + p1 * 3.0f - p2 * 3.0f + p3;
    return (a + b * t + c * (t * t) + d * (t * t * t)) * 0.5f;
}

Vector3 CatmullRommCurve::GetCatmullRomPosition(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3,
                                                Vector3& firstDeriv) {
    const Vector3 b = p2 - p0;
    const Vector3 c = p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3;
    const Vector3 d = -p0 + p1 * 3.0f - p2 * 3.0f + p3;
    // The derivative is (p2 - p0) / 2 at t = 0 and (p3 - p1) / 2 at t = 1, so it agrees where two
    // spans meet.
    firstDeriv = (b + c * (2.0f * t) + d * (3.0f * t * t)) * 0.5f;
    return GetCatmullRomPosition(t, p0, p1, p2, p3);
}

CatmullRommCurve::CatmullRommCurve(const std::vector<Vector3>& handles, float resolution) {
    // The negated test also turns away a NaN resolution.
    if (handles.size() < 2 || !(resolution > 0)) return;
    std::vector<Vector3> cp;
    cp.reserve(handles.size() + 2);
    cp.push_back(handles.front());
    cp.insert(cp.end(), handles.begin(), handles.end());
    cp.push_back(handles.back());
    const int steps = static_cast<int>(std::floor(1.0f / resolution));
    const int n = static_cast<int>(handles.size());

    // The first handle is stored twice at distance 0. A lookup at s = 0 then lands on the second
    // copy and still has a sample before it for p0.
    controlPositionsExt.push_back(CMPos{0, cp[0], {}, {}});
    controlPositionsExt.push_back(CMPos{0, cp[1], {}, {}});
    float running = 0;
    Vector3 prev = cp[0];
    for (int i = 1; i <= n - 1; ++i) {
        for (int j = 1; j <= steps; ++j) {
            const float t = static_cast<float>(j) * resolution;
            Vector3 f;
            const Vector3 p = GetCatmullRomPosition(t, cp[i - 1], cp[i], cp[i + 1], cp[i + 2], f);
            // A step is known only once its end is, so it is written back into the sample before.
            controlPositionsExt.back().dirToNext = p - prev;
            running += (p - prev).magnitude();
            prev = p;
            controlPositionsExt.push_back(CMPos{running, p, {}, f});
        }
    }
    // The end is doubled like the start, so the last span also has a sample after it.
    controlPositionsExt.push_back(CMPos{running, cp.back(), {}, {}});
    controlPositionsExt[0].dirToNext = controlPositionsExt[1].dirToNext;

    const std::size_t count = controlPositionsExt.size();
    leftTangente = EndTangente{controlPositionsExt[0].posL, -controlPositionsExt[1].dirToNext};
    // The last two samples have no step of their own, so the last real step is the one stored at
    // count - 3.
    rightTangente =
        EndTangente{controlPositionsExt[count - 1].posL, controlPositionsExt[count - 3].dirToNext};
}

Vector3 CatmullRommCurve::GetPositionEL(float s, Vector3& rotDir) const {
    rotDir = Vector3::zero();
    if (controlPositionsExt.empty()) return Vector3::zero();
    const float length = LengthCPE();
    if (s < 0) {
        const Vector3 d = leftTangente.dir;
        rotDir = Vector3{-d.x, -d.y, 0};
        // The left tangent points away from the curve and s is negative, so subtracting moves
        // outward: for a start at x 0 running right, s = -2 gives x -2. rotDir is turned round to
        // keep pointing forward.
        return leftTangente.startPosL - Unit(d) * s;
    }
    if (s > length) {
        rotDir = rightTangente.dir;
        return rightTangente.startPosL + Unit(rightTangente.dir) * (s - length);
    }
    const int count = static_cast<int>(controlPositionsExt.size());
    int k = count - 1;
    for (int i = 0; i <= count - 2; ++i) {
        if (s < controlPositionsExt[static_cast<std::size_t>(i)].dist) {
            k = i;
            break;
        }
    }
    auto at = [&](int i) -> const CMPos& {
        return controlPositionsExt[static_cast<std::size_t>(Wrap(i, count))];
    };
    const float d0 = at(k - 1).dist, d1 = at(k).dist;
    // Doubled samples have equal distances, and t = 0 avoids dividing by zero there.
    const float t = d1 == d0 ? 0.0f : std::clamp((s - d0) / (d1 - d0), 0.0f, 1.0f);
    rotDir = at(k).dirToNext;
    return GetCatmullRomPosition(t, at(k - 2).posL, at(k - 1).posL, at(k).posL, at(k + 1).posL);
}

Vector3 CatmullRommCurve::GetPositionEL(float dist) const {
    Vector3 ignored;
    return GetPositionEL(dist, ignored);
}

std::vector<Vector3> CatmullRommCurve::GetPositionsEL(int count) const {
    std::vector<Vector3> out;
    if (count <= 0) return out;
    if (count == 1) {
        out.push_back(GetPositionEL(0));
        return out;
    }
    const float length = LengthCPE();
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count - 1; ++i)
        out.push_back(GetPositionEL(length * static_cast<float>(i) / static_cast<float>(count - 1)));
    // The end is asked for by the exact length, because a rounded product could fall just past it.
    // Length 10 and count 3 give 0, 5 and 10.
    out.push_back(GetPositionEL(length));
    return out;
}

}  // namespace Norq
