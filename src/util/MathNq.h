#pragma once
#include <cstdint>

#include "platform/Math3D.h"

namespace Norq {

// Decimal amounts (prices, exact fractions of coins) are kept in the widest binary type we have; the
// 64-bit mantissa holds every 64-bit coin count exactly.
using Decimal = long double;

class MathNq {
public:
    // The step t × (b − a) is taken in single precision and rounded to the nearest integer (ties to
    // even), so differences beyond 2^24 move in coarser steps: callers that need the exact end value
    // set it themselves. The result never leaves the range between a and b.
    static std::int32_t Lerp(std::int32_t a, std::int32_t b, float t);
    static std::int64_t Lerp(std::int64_t a, std::int64_t b, float t);
    static double Lerp(double a, double b, double t);
    static Decimal Lerp(Decimal a, Decimal b, Decimal t);

    // Angle of v from the positive x axis in degrees, counter-clockwise, in [0, 360); 0 for a vector
    // too short to have a direction.
    static float GetFullAngleOX(Vector2 v);
};

}  // namespace Norq
