#pragma once
#include "platform/Component.h"

namespace Norq {

// Removes its object time seconds (game time) after it came to life: for one-off effects. The delay
// is read at Start, so that a builder may set it after adding the component.
class DelayDestroy : public Component {
public:
    float time = 1;
    void Awake() override;
    void Start() override;

private:
    double createdAt_ = 0;
};

}  // namespace Norq
