#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/GameObject.h"
#include "platform/Object.h"
#include "util/MathNq.h"
#include "util/SimpleTween.h"

namespace Norq {

// A shown number that counts towards each new value instead of jumping (coin balances, wins). Shared
// by TweenIntValue and TweenLongValue, which differ only in the width of the value.
//
// The counter's tweens run on g and end with it. It is neither copied nor moved: its running tween
// calls back into it, and destroying it cancels that tween.
template <class T>
class TweenCounter {
public:
    TweenCounter(GameObject* g, T initValue, float minTweenTime, float maxTweenTime, bool onlyPositive,
                 std::function<void(T)> onUpdate)
        : tValue(initValue),
          maxTweenTime(std::max(0.0f, maxTweenTime)),
          minTweenTime(std::clamp(minTweenTime, 0.0f, std::max(0.0f, maxTweenTime))),
          onUpdate(std::move(onUpdate)),
          g(g),
          onlyPositive(onlyPositive),
          hasObject_(g != nullptr) {}
    ~TweenCounter() {
        alive_.reset();
        if (tweenId) SimpleTween::Cancel(tweenId, false);
    }
    TweenCounter(const TweenCounter&) = delete;
    TweenCounter& operator=(const TweenCounter&) = delete;

    void Tween(T newValue, float valuePerSecond) {
        SimpleTween::Cancel(tweenId, false);
        tweenId = 0;
        // Drops are shown at once when only rises count up; so is everything once the object is gone.
        if ((newValue <= tValue && onlyPositive) || (hasObject_ && !g)) {
            Set(newValue);
            return;
        }
        const T oldValue = tValue;
        // Only the run time is a float; the amount itself is never one.
        const __int128 diff = static_cast<__int128>(newValue) - static_cast<__int128>(oldValue);
        const __int128 perSecond = static_cast<__int128>(std::max(1.0f, std::min(valuePerSecond, 1e18f)));
        const __int128 distance = diff < 0 ? -diff : diff;
        const __int128 seconds = distance / perSecond;
        float duration = seconds > static_cast<__int128>(maxTweenTime) + 1
                             ? maxTweenTime
                             : static_cast<float>(seconds) +
                                   static_cast<float>(distance % perSecond) / static_cast<float>(perSecond);
        duration = std::clamp(duration, minTweenTime, maxTweenTime);

        std::weak_ptr<char> alive = alive_;
        auto* tween = SimpleTween::Value(g.get(), 0, 1, duration)
                          ->SetOnUpdate([this, alive, oldValue, newValue](float v) {
                              if (alive.expired()) return;
                              tValue = Between(oldValue, newValue, v);
                              if (onUpdate) onUpdate(tValue);
                          })
                          ->AddCompleteCallBack([this, alive, newValue] {
                              if (!alive.expired()) Set(newValue);
                          });
        tweenId = tween->ID;
    }

    T tValue;
    int tweenId = 0;
    float maxTweenTime;
    float minTweenTime;
    std::function<void(T)> onUpdate;
    Weak<GameObject> g;
    bool onlyPositive;

    // The whole number at fraction t (clamped to 0..1) of the way from a to b, in integer steps of
    // 1/2^24 of the way: exact for any 64-bit pair, and never past either end.
    static T Between(T a, T b, float t) {
        constexpr std::int64_t kSteps = std::int64_t{1} << 24;
        const float f = t > 0 ? std::min(t, 1.0f) : 0.0f;  // NaN counts as the start
        const std::int64_t step = static_cast<std::int64_t>(std::nearbyint(f * kSteps));
        const __int128 diff = static_cast<__int128>(b) - static_cast<__int128>(a);
        __int128 part = diff * step;
        // Rounded to nearest, ties to even, like the float form it replaces.
        __int128 q = part / kSteps, rem = part % kSteps;
        if (rem < 0) {
            rem += kSteps;
            --q;
        }
        if (rem * 2 > kSteps || (rem * 2 == kSteps && (q & 1))) ++q;
        return static_cast<T>(static_cast<__int128>(a) + q);
    }

private:
    void Set(T value) {
        tValue = value;
        if (onUpdate) onUpdate(value);
    }

    bool hasObject_;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace Norq
