#pragma once
#include "platform/Component.h"

namespace Norq {

// Bound to a button: shows its object when hidden, hides it when shown.
class SceneObjectToggle : public Component {
public:
    void Toggle();
};

}  // namespace Norq
