#pragma once
#include <vector>

#include "platform/Math3D.h"

namespace Norq {

// One sample of a sampled spline.
struct CMPos {
    float dist = 0;     // cumulative straight-line distance from the first sample
    Vector3 posL;       // position in local space
    Vector3 dirToNext;  // vector to the next sample; zero until a next sample is known
    Vector3 firstDer;   // the spline's first derivative at the sample
};

// A straight continuation of the spline beyond one of its ends.
struct EndTangente {
    Vector3 startPosL;
    Vector3 dir;  // not normalised
};

// The uniform Catmull-Rom spline through a list of handles, sampled finely so that a distance along it
// (summed straight steps between samples, not true arc length) maps to a position. Beyond the ends it
// goes on along the end tangents, so that letters laid past the ends of a text's curve stay in a line.
class CatmullRommCurve {
public:
    std::vector<CMPos> controlPositionsExt;
    EndTangente leftTangente;
    EndTangente rightTangente;

    CatmullRommCurve() = default;
    // Fewer than two handles make no samples; resolution is the step of t within a span (0.05: 20 steps).
    CatmullRommCurve(const std::vector<Vector3>& handles, float resolution);

    float LengthCPE() const { return controlPositionsExt.empty() ? 0.0f : controlPositionsExt.back().dist; }

    // Position at distance s along the spline, and in rotDir the direction there.
    // A curve without samples gives the zero vector.
    Vector3 GetPositionEL(float dist, Vector3& rotDir) const;
    Vector3 GetPositionEL(float dist) const;
    // count positions evenly spaced by distance from 0 to LengthCPE, both ends included.
    std::vector<Vector3> GetPositionsEL(int count) const;

    // The spline formula with tension 1/2 for the span p1..p2, 0 <= t <= 1.
    static Vector3 GetCatmullRomPosition(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3);
    static Vector3 GetCatmullRomPosition(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3,
                                         Vector3& firstDeriv);
};

}  // namespace Norq
