#pragma once
#include "platform/Component.h"

namespace Norq {

// Removes its object time seconds (game time) after it came to life: for one-off effects.
class DelayDestroy : public Component {
public:
    float time = 1;
    void Awake() override;
};

}  // namespace Norq
