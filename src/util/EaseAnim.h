#pragma once
#include <cstddef>

namespace Norq {

// Easing curves. Scene data stores these numbers, so they never change.
enum class EaseAnim : int {
    EaseLinear = 0,
    EaseInSine = 1,
    EaseOutSine = 2,
    EaseInOutSine = 3,
    EaseInQuad = 4,
    EaseOutQuad = 5,
    EaseInOutQuad = 6,
    EaseInCubic = 7,
    EaseOutCubic = 8,
    EaseInOutCubic = 9,
    EaseInQuart = 10,
    EaseOutQuart = 11,
    EaseInOutQuart = 12,
    EaseInQuint = 13,
    EaseOutQuint = 14,
    EaseInOutQuint = 15,
    EaseInExpo = 16,
    EaseOutExpo = 17,
    EaseInOutExpo = 18,
    EaseInCirc = 19,
    EaseOutCirc = 20,
    EaseInOutCirc = 21,
    EaseInBack = 22,
    EaseOutBack = 23,
    EaseInOutBack = 24,
    EaseInElastic = 25,
    EaseOutElastic = 26,
    EaseInOutElastic = 27,
    EaseInBounce = 28,
    EaseOutBounce = 29,
    EaseInOutBounce = 30,
};

// An easing curve: elapsed time t, change c, duration d; returns the offset from the start value,
// 0 at t = 0 and c at t = d.
using EaseFunction = float (*)(float t, float c, float d);

namespace Ease {
float EaseLinear(float t, float c, float d);
float EaseInSine(float t, float c, float d);
float EaseOutSine(float t, float c, float d);
float EaseInOutSine(float t, float c, float d);
float EaseInQuad(float t, float c, float d);
float EaseOutQuad(float t, float c, float d);
float EaseInOutQuad(float t, float c, float d);
float EaseInCubic(float t, float c, float d);
float EaseOutCubic(float t, float c, float d);
float EaseInOutCubic(float t, float c, float d);
float EaseInQuart(float t, float c, float d);
float EaseOutQuart(float t, float c, float d);
float EaseInOutQuart(float t, float c, float d);
float EaseInQuint(float t, float c, float d);
float EaseOutQuint(float t, float c, float d);
float EaseInOutQuint(float t, float c, float d);
float EaseInExpo(float t, float c, float d);
float EaseOutExpo(float t, float c, float d);
float EaseInOutExpo(float t, float c, float d);
float EaseInCirc(float t, float c, float d);
float EaseOutCirc(float t, float c, float d);
float EaseInOutCirc(float t, float c, float d);
float EaseInBack(float t, float c, float d);
float EaseOutBack(float t, float c, float d);
float EaseInOutBack(float t, float c, float d);
float EaseInElastic(float t, float c, float d);
float EaseOutElastic(float t, float c, float d);
float EaseInOutElastic(float t, float c, float d);
float EaseInBounce(float t, float c, float d);
float EaseOutBounce(float t, float c, float d);
float EaseInOutBounce(float t, float c, float d);
}  // namespace Ease

inline constexpr std::size_t kEaseAnimCount = 31;

// The curves indexed by their EaseAnim number.
extern const EaseFunction kEaseAnimTable[kEaseAnimCount];

// The curve of that number; numbers outside 1..30 give the linear curve.
EaseFunction GetEaseFunction(int ease);
inline EaseFunction GetEaseFunction(EaseAnim ease) {
    return GetEaseFunction(static_cast<int>(ease));
}

}  // namespace Norq
