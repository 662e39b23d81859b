/*
 * Works out lists of points for simple flat shapes: a lifted line, a parabolic arc, circle arcs
 * and the tangent points of a circle. Each result depends on the arguments alone. Angles are
 * handled in degrees and turned into radians just before the sine and cosine, except in the
 * tangent calculation, which stays in radians throughout.
 */
#include "curves/ProcCurve.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/Log.h"
#include "util/MathNq.h"

namespace Norq {

namespace {
constexpr float kDegToRad = 0.017453292519943295f;
}

// The ends stay put and the points between are moved off the chord by h. From (0, 0) to (4, 0)
// with 5 points and h 1 the result is (0, 0), (1, 1), (2, 1), (3, 1), (4, 0).
std::vector<Vector3> ProcCurve::SimpleCurve2D(Vector3 start, Vector3 end, int pointsCount, float h) {
    std::vector<Vector3> out;
    if (pointsCount <= 0) return out;
    if (pointsCount == 1) return {start};
    Vector3 lift{};
    if (end.x != start.x) {
        const float s = (end.y - start.y) / (end.x - start.x);
        // Dividing by the root makes the normal one unit long. Its y is positive, so a positive h
        // lifts upward whichever way the chord runs.
        lift = Vector3{-s, 1, 0} * (h / std::sqrt(1 + s * s));
    }
    out.push_back(start);
    for (int i = 1; i < pointsCount - 1; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(pointsCount - 1);
        out.push_back(start + (end - start) * t + lift);
    }
    out.push_back(end);
    return out;
}

std::vector<Vector3> ProcCurve::ArcCurve2D(Vector3 start, Vector3 end, int sidePointsNumber, float h) {
    // Fewer than two side points still give the start, the middle and the end; in general there
    // are 2k + 1 points.
    const int k = sidePointsNumber < 2 ? 1 : sidePointsNumber;
    const Vector3 chord = end - start;
    const float len = std::sqrt(chord.x * chord.x + chord.y * chord.y);
    // This normal is to the right of the chord, so a positive h bends a chord running right
    // downward.
    const Vector3 normal = len > 0 ? Vector3{chord.y / len, -chord.x / len, 0} : Vector3{};
    // At chord fraction f the point is |2f − 1| half-chords from the middle.
    auto at = [&](float f) {
        const float x = 2 * f - 1;
        // The offset is h in the middle and 0 at both ends. From (0, 0) to (4, 0) with 2 side
        // points and h 1, the inner points are (1, -0.75), (2, -1) and (3, -0.75).
        return start + chord * f + normal * (h * (1 - x * x));
    };
    std::vector<Vector3> out;
    out.reserve(static_cast<std::size_t>(2 * k + 1));
    out.push_back(start);
    // Counting down keeps the points in order from the start to the middle.
    for (int i = k - 1; i >= 1; --i) out.push_back(at((1 - static_cast<float>(i) / k) / 2));
    out.push_back(at(0.5f));
    for (int i = 1; i <= k - 1; ++i) out.push_back(at((1 + static_cast<float>(i) / k) / 2));
    out.push_back(end);
    return out;
}

Vector2 ProcCurve::Perpendicular(Vector2 v, bool left) {
    return left ? Vector2{-v.y, v.x} : Vector2{v.y, -v.x};
}

std::vector<Vector3> ProcCurve::CirclePointsAroundZ(Vector3 startPoint, Vector3 center, float degAngle,
                                                    int pointsCount) {
    std::vector<Vector3> out;
    if (pointsCount <= 0) return out;
    const Vector3 d = startPoint - center;
    const float r = d.magnitude();
    const float a0 = MathNq::GetFullAngleOX({d.x, d.y});
    out.push_back(startPoint);
    for (int i = 1; i < pointsCount; ++i) {
        // The sweep is divided by pointsCount, not by one less, so its end is left out: 360
        // degrees and 4 points give steps of 90 without repeating the start.
        const float a = (a0 + static_cast<float>(i) * degAngle / static_cast<float>(pointsCount)) * kDegToRad;
        out.push_back(Vector3{center.x + r * std::cos(a), center.y + r * std::sin(a), center.z});
    }
    return out;
}

std::pair<Vector2, Vector2> ProcCurve::GetTangenteToCircleFromOuterPoint(Vector2 center, float circleRadius,
                                                                         Vector2 outerPoint) {
    const Vector2 d = outerPoint - center;
    const float dist = d.magnitude();
    // Returning the centre twice is the sign that there are no tangents. The second test covers a
    // zero radius with the point on the centre, where the ratio below would be 0 / 0.
    if (dist < circleRadius || !(dist > 0)) {
        Log::Info("No tangents, point inside circle");
        return {center, center};
    }
    const float phi = std::atan2(d.y, d.x);
    // The radius meets a tangent at a right angle, so its cosine is radius over distance. Radius 1
    // and a point 2 to the right give 60 degrees, hence (0.5, 0.87) and (0.5, -0.87). A point on
    // the circle gives itself twice.
    const float alpha = std::acos(std::clamp(circleRadius / dist, -1.0f, 1.0f));
    auto on = [&](float a) {
        return Vector2{center.x + circleRadius * std::cos(a), center.y + circleRadius * std::sin(a)};
    };
    return {on(phi + alpha), on(phi - alpha)};
}

void ProcCurve::ArcPoints(Vector3 center, float circleRadius, float startAngle, float endAngle,
                          int pointsCount, std::vector<Vector3>& result) {
    // Old contents are dropped even when no points are asked for.
    result.clear();
    if (pointsCount <= 0) return;
    for (int i = 0; i < pointsCount; ++i) {
        // Both ends are included, so 0 to 90 degrees with 3 points gives 0, 45 and 90. A single
        // point is the start, which also avoids 0 / 0.
        const float f = pointsCount == 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(pointsCount - 1);
        const float a = (startAngle + (endAngle - startAngle) * f) * kDegToRad;
        result.push_back(
            Vector3{center.x + circleRadius * std::cos(a), center.y + circleRadius * std::sin(a), center.z});
    }
}

std::vector<Vector3> ProcCurve::ArcPoints(Vector3 center, float circleRadius, Vector2 startDirection,
                                          Vector2 endDirection, int pointsCount) {
    const float startAngle = MathNq::GetFullAngleOX(startDirection);
    const float endAngle = MathNq::GetFullAngleOX(endDirection);
    std::ostringstream a, b;
    a << "startAngle" << startAngle;
    b << "endAngle" << endAngle;
    Log::Info(a.str());
    Log::Info(b.str());
    std::vector<Vector3> out;
    // The sweep runs straight from one number to the other, so an end angle smaller than the start
    // is reached by falling angles, not by passing 360.
    ArcPoints(center, circleRadius, startAngle, endAngle, pointsCount, out);
    return out;
}

}  // namespace Norq
