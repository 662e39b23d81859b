#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Math3D.h"

namespace Norq {

// Point lists for paths a builder lays out by hand: bows, arches, circles and arcs in the xy plane.
class ProcCurve {
public:
    // pointsCount points from start to end, the inner ones raised by h square to the line.
    static std::vector<Vector3> SimpleCurve2D(Vector3 start, Vector3 end, int pointsCount, float h);
    // An arch of 2k + 1 points (k = sidePointsNumber, at least 1) over the chord start-end, its apex h
    // to the right of the chord, falling off as a parabola towards the ends.
    static std::vector<Vector3> ArcCurve2D(Vector3 start, Vector3 end, int sidePointsNumber, float h);
    // v turned by 90°: counter-clockwise when left.
    static Vector2 Perpendicular(Vector2 v, bool left);
    // pointsCount points round center from startPoint, each degAngle / pointsCount degrees further.
    static std::vector<Vector3> CirclePointsAroundZ(Vector3 startPoint, Vector3 center, float degAngle,
                                                    int pointsCount);
    // The two points where the tangents from outerPoint touch the circle; the centre twice (and a line
    // in the log) for a point inside it.
    static std::pair<Vector2, Vector2> GetTangenteToCircleFromOuterPoint(Vector2 center, float circleRadius,
                                                                         Vector2 outerPoint);
    // pointsCount points of the arc from startAngle to endAngle (degrees, both included).
    static void ArcPoints(Vector3 center, float circleRadius, float startAngle, float endAngle,
                          int pointsCount, std::vector<Vector3>& result);
    // The same between the full angles of two directions.
    static std::vector<Vector3> ArcPoints(Vector3 center, float circleRadius, Vector2 startDirection,
                                          Vector2 endDirection, int pointsCount);

    template <class T>
    static std::vector<std::uint8_t> ToByteArray(const std::vector<T>& source) {
        static_assert(std::is_trivially_copyable_v<T>);
        std::vector<std::uint8_t> bytes(source.size() * sizeof(T));
        if (!bytes.empty()) std::memcpy(bytes.data(), source.data(), bytes.size());
        return bytes;
    }
    // Trailing bytes that do not make a whole value are left out.
    template <class T>
    static std::vector<T> FromByteArray(const std::vector<std::uint8_t>& source) {
        static_assert(std::is_trivially_copyable_v<T>);
        std::vector<T> values(source.size() / sizeof(T));
        if (!values.empty()) std::memcpy(values.data(), source.data(), values.size() * sizeof(T));
        return values;
    }
};

}  // namespace Norq
