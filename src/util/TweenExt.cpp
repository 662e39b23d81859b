/*
 * Expresses waits and colour fades as float tweens from 0 to 1, returning the record so callers
 * can chain further settings.
 */
#include "util/TweenExt.h"

#include <utility>

namespace Norq {

SimpleTweenObject* TweenExt::DelayAction(GameObject* g, float delay, std::function<void()> completeCallBack) {
    return SimpleTween::Value(g, 0, 1, delay)->AddCompleteCallBack(std::move(completeCallBack));
}

SimpleTweenObject* TweenExt::TweenColor(GameObject* g, Color start, Color end, float tweenTime,
                                        float delayTime, std::function<void(Color)> onUpdate,
                                        std::function<void()> completeCallBack) {
    auto* tween = SimpleTween::Value(g, 0, 1, tweenTime)->SetDelay(delayTime);
    // An empty onUpdate must be caught here: the lambda around it would count as a set callback
    // and throw std::bad_function_call when run.
    if (onUpdate)
        tween->SetOnUpdate(
            [onUpdate = std::move(onUpdate), start, end](float v) { onUpdate(Color::Lerp(start, end, v)); });
    return tween->AddCompleteCallBack(std::move(completeCallBack));
}

}  // namespace Norq
