/*
 * Computes easing curves and picks one by number. For time t out of a duration d, a curve returns
 * the part of the total change c reached so far, running from 0 to c, so a caller adds its own
 * start value. The functions keep no state and do not clamp: t is expected within 0 to d, and d
 * must not be 0 because the curves divide by it. GetEaseFunction looks the curve up in a table
 * whose order is the numbering.
 */
#include "util/EaseAnim.h"

#include <cmath>

namespace Norq {

namespace {
constexpr float kPI = 3.1415927f;
constexpr float kPId2 = 1.5707964f;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = 2.5949095f;  // kBack × 1.525
}  // namespace

namespace Ease {

float EaseLinear(float t, float c, float d) {
    return c * t / d;
}

float EaseInSine(float t, float c, float d) {
    return -c * std::cos(t / d * kPId2) + c;
}
float EaseOutSine(float t, float c, float d) {
    return c * std::sin(t / d * kPId2);
}
float EaseInOutSine(float t, float c, float d) {
    return -c / 2 * (std::cos(kPI * t / d) - 1);
}

float EaseInQuad(float t, float c, float d) {
    t /= d;
    return c * t * t;
}
float EaseOutQuad(float t, float c, float d) {
    t /= d;
    return -c * t * (t - 2);
}
float EaseInOutQuad(float t, float c, float d) {
    // t now runs from 0 to 2, with the halves meeting at 1 and c / 2; the other In-Out curves that
    // divide by d / 2 work alike. At three quarters of the time t is 1.5, then 0.5 after the
    // shift, and the result is 0.875 c.
    t /= d / 2;
    if (t < 1) return c / 2 * t * t;
    t -= 1;
    return -c / 2 * (t * (t - 2) - 1);
}

float EaseInCubic(float t, float c, float d) {
    t /= d;
    return c * t * t * t;
}
float EaseOutCubic(float t, float c, float d) {
    t = t / d - 1;
    return c * (t * t * t + 1);
}
float EaseInOutCubic(float t, float c, float d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t;
    // Shifting by 2 makes t run from -1 to 0, so the second half mirrors the first and ends at c.
    t -= 2;
    return c / 2 * (t * t * t + 2);
}

float EaseInQuart(float t, float c, float d) {
    t /= d;
    return c * t * t * t * t;
}
float EaseOutQuart(float t, float c, float d) {
    t = t / d - 1;
    // An even power loses the sign of the negative t, hence the -c and the -1 where the cubic and
    // quintic curves have c and +1.
    return -c * (t * t * t * t - 1);
}
float EaseInOutQuart(float t, float c, float d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t * t;
    t -= 2;
    return -c / 2 * (t * t * t * t - 2);
}

float EaseInQuint(float t, float c, float d) {
    t /= d;
    return c * t * t * t * t * t;
}
float EaseOutQuint(float t, float c, float d) {
    t = t / d - 1;
    return c * (t * t * t * t * t + 1);
}
float EaseInOutQuint(float t, float c, float d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t * t * t;
    t -= 2;
    return c / 2 * (t * t * t * t * t + 2);
}

float EaseInExpo(float t, float c, float d) {
    // The power alone would start at c / 1024 rather than 0.
    if (t == 0) return 0;
    return c * std::pow(2.0f, 10 * (t / d - 1));
}
float EaseOutExpo(float t, float c, float d) {
    // Likewise the formula would stop c / 1024 short, so the end is returned exactly.
    if (t == d) return c;
    return c * (-std::pow(2.0f, -10 * t / d) + 1);
}
float EaseInOutExpo(float t, float c, float d) {
    if (t == 0) return 0;
    if (t == d) return c;
    t /= d / 2;
    if (t < 1) return c / 2 * std::pow(2.0f, 10 * (t - 1));
    t -= 1;
    return c / 2 * (-std::pow(2.0f, -10 * t) + 2);
}

float EaseInCirc(float t, float c, float d) {
    t /= d;
    // Outside 0 to d the root's argument turns negative and the result is NaN.
    return -c * (std::sqrt(1 - t * t) - 1);
}
float EaseOutCirc(float t, float c, float d) {
    t = t / d - 1;
    return c * std::sqrt(1 - t * t);
}
float EaseInOutCirc(float t, float c, float d) {
    t /= d / 2;
    if (t < 1) return -c / 2 * (std::sqrt(1 - t * t) - 1);
    t -= 2;
    return c / 2 * (std::sqrt(1 - t * t) + 1);
}

float EaseInBack(float t, float c, float d) {
    t /= d;
    // Leaves the range on purpose: halfway through, the value is about -0.088 c, and EaseOutBack
    // mirrors this with about 1.088 c.
    return c * t * t * ((kBack + 1) * t - kBack);
}
float EaseOutBack(float t, float c, float d) {
    t = t / d - 1;
    return c * (t * t * ((kBack + 1) * t + kBack) + 1);
}
float EaseInOutBack(float t, float c, float d) {
    t /= d / 2;
    if (t < 1) return c / 2 * (t * t * ((kBackInOut + 1) * t - kBackInOut));
    t -= 2;
    return c / 2 * (t * t * ((kBackInOut + 1) * t + kBackInOut) + 2);
}

// The elastic curves are the game's own: a short damped wobble rather than the classic spring.
float EaseInElastic(float t, float c, float d) {
    const float x = t / d;
    // The formula divides by x. Its limit here is 0, since 0.04 times the 25 inside the sine is 1
    // and cancels the leading 1.
    if (x == 0) return 0;
    return c * (1 + 0.04f * (1 - 1 / x) * std::sin(25 * x));
}
float EaseOutElastic(float t, float c, float d) {
    const float x = t / d;
    const float y = x - 1;
    if (y == 0) return c;  // the limit of the curve at its end
    return c * (0.04f * x / y) * std::sin(25 * y);
}
float EaseInOutElastic(float t, float c, float d) {
    const float y = t / d - 0.5f;
    const float s = std::sin(50 * y);
    if (y < 0) return c * (0.01f / y + 0.02f) * s;
    if (y > 0) return c * ((0.02f - 0.01f / y) * s + 1);
    // Both branches divide by y and approach c / 2 from their sides, so the midpoint is returned
    // directly.
    return c / 2;
}

float EaseOutBounce(float t, float c, float d) {
    t /= d;
    // Four arcs of one parabola, where 7.5625 is 2.75 squared. The first reaches c at t = 1 /
    // 2.75; the later ones dip to 0.75 c, 0.9375 c and 0.984375 c, and each meets the next at c,
    // so there is no jump between branches.
    if (t < 1 / 2.75f) return c * (7.5625f * t * t);
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return c * (7.5625f * t * t + 0.75f);
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return c * (7.5625f * t * t + 0.9375f);
    }
    t -= 2.625f / 2.75f;
    return c * (7.5625f * t * t + 0.984375f);
}
float EaseInBounce(float t, float c, float d) {
    // The falling bounce played backwards in time and subtracted from c.
    return c - EaseOutBounce(d - t, c, d);
}
float EaseInOutBounce(float t, float c, float d) {
    // Each half runs a full bounce at double speed and half height. At three quarters of the time
    // EaseOutBounce sees d / 2 and gives about 0.766 c, so the result is about 0.883 c.
    if (t < d / 2) return EaseInBounce(t * 2, c, d) * 0.5f;
    return EaseOutBounce(t * 2 - d, c, d) * 0.5f + c * 0.5f;
}

}  // namespace Ease

// The position is the number GetEaseFunction takes, 5 being EaseOutQuad for instance, so inserting
// or reordering entries changes which curve a stored number selects.
const EaseFunction kEaseAnimTable[kEaseAnimCount] = {
    Ease::EaseLinear,     Ease::EaseInSine,     Ease::EaseOutSine,     Ease::EaseInOutSine,
    Ease::EaseInQuad,     Ease::EaseOutQuad,    Ease::EaseInOutQuad,   Ease::EaseInCubic,
    Ease::EaseOutCubic,   Ease::EaseInOutCubic, Ease::EaseInQuart,     Ease::EaseOutQuart,
    Ease::EaseInOutQuart, Ease::EaseInQuint,    Ease::EaseOutQuint,    Ease::EaseInOutQuint,
    Ease::EaseInExpo,     Ease::EaseOutExpo,    Ease::EaseInOutExpo,   Ease::EaseInCirc,
    Ease::EaseOutCirc,    Ease::EaseInOutCirc,  Ease::EaseInBack,      Ease::EaseOutBack,
    Ease::EaseInOutBack,  Ease::EaseInElastic,  Ease::EaseOutElastic,  Ease::EaseInOutElastic,
    Ease::EaseInBounce,   Ease::EaseOutBounce,  Ease::EaseInOutBounce,
};

EaseFunction GetEaseFunction(int ease) {
    // Zero, negative and too large numbers all fall back to the linear curve, so the index stays
    // within the table.
    if (ease < 1 || ease >= static_cast<int>(kEaseAnimCount)) return Ease::EaseLinear;
    return kEaseAnimTable[ease];
}

}  // namespace Norq
