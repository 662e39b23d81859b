#pragma once
#include <functional>

#include "platform/Component.h"

namespace Norq {

// A hook on an animated object: whoever plays the animation calls EndCallBack() when it ends, and
// whoever made the object decides what happens then.
class AnimCallBack : public Component {
public:
    std::function<void()> cBack;

    void SetEndCallBack(std::function<void()> callBack) { cBack = std::move(callBack); }
    void EndCallBack() {
        // A copy, so that the callback may set a new one (or destroy this object) while it runs.
        if (auto call = cBack) call();
    }
};

}  // namespace Norq
