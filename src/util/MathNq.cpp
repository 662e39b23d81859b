#include "util/MathNq.h"

#include <algorithm>
#include <cmath>

namespace Norq {

namespace {

template <class I>
I LerpInteger(I a, I b, float t) {
    // The difference of two 64-bit values may not fit in 64 bits; long double holds it exactly.
    const long double diff = static_cast<long double>(b) - static_cast<long double>(a);
    const float step = Clamp01(t) * static_cast<float>(diff);
    // nearbyint rounds in the default mode: to nearest, ties to even.
    long double r = static_cast<long double>(a) + static_cast<long double>(std::nearbyint(step));
    // Single-precision rounding of a large difference can overshoot the end.
    const long double lo = static_cast<long double>(std::min(a, b));
    const long double hi = static_cast<long double>(std::max(a, b));
    r = std::clamp(r, lo, hi);
    return static_cast<I>(r);
}

}  // namespace

std::int32_t MathNq::Lerp(std::int32_t a, std::int32_t b, float t) {
    return LerpInteger(a, b, t);
}

std::int64_t MathNq::Lerp(std::int64_t a, std::int64_t b, float t) {
    return LerpInteger(a, b, t);
}

double MathNq::Lerp(double a, double b, double t) {
    return (b - a) * std::clamp(t, 0.0, 1.0) + a;
}

Decimal MathNq::Lerp(Decimal a, Decimal b, Decimal t) {
    return a + (b - a) * std::clamp(t, static_cast<Decimal>(0), static_cast<Decimal>(1));
}

float MathNq::GetFullAngleOX(Vector2 v) {
    // The length is taken in double so that tiny vectors do not underflow to a false zero.
    const double len = std::sqrt(static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y);
    if (len < 1e-15) return 0;
    const float cosine = std::clamp(static_cast<float>(v.x / len), -1.0f, 1.0f);
    const float angle = std::acos(cosine) * 57.29578f;
    if (v.y >= 0) return angle;
    // Just below the axis the angle rounds to 360 in single precision: that direction is 0.
    const float full = 360.0f - angle;
    return full >= 360.0f ? 0.0f : full;
}

}  // namespace Norq
