#pragma once
#include <functional>

#include "platform/GameObject.h"
#include "platform/Math3D.h"
#include "util/SimpleTween.h"

namespace Norq {

// Shortcuts over SimpleTween.
class TweenExt {
public:
    // Calls completeCallBack after delay seconds, unless g is destroyed first.
    static SimpleTweenObject* DelayAction(GameObject* g, float delay, std::function<void()> completeCallBack);
    // Fades from start to end, channel by channel, after delayTime seconds.
    static SimpleTweenObject* TweenColor(GameObject* g, Color start, Color end, float tweenTime,
                                         float delayTime, std::function<void(Color)> onUpdate,
                                         std::function<void()> completeCallBack);
};

}  // namespace Norq
