#pragma once
#include <algorithm>
#include <cmath>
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
        // In long double: the difference of two 64-bit values need not fit in 64 bits.
        const long double diff =
            std::fabs(static_cast<long double>(newValue) - static_cast<long double>(oldValue));
        float duration = static_cast<float>(diff / static_cast<long double>(std::max(1.0f, valuePerSecond)));
        duration = std::clamp(duration, minTweenTime, maxTweenTime);

        std::weak_ptr<char> alive = alive_;
        auto* tween = SimpleTween::Value(g.get(), 0, 1, duration)
                          ->SetOnUpdate([this, alive, oldValue, newValue](float v) {
                              if (alive.expired()) return;
                              tValue = MathNq::Lerp(oldValue, newValue, v);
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

private:
    void Set(T value) {
        tValue = value;
        if (onUpdate) onUpdate(value);
    }

    bool hasObject_;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace Norq
