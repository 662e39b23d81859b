#pragma once
#include "platform/Component.h"

namespace Norq {

// A button that opens only from a player level on: at start it is interactable exactly when the
// player has reached `level`.
class LockButton : public Component {
public:
    int level = 0;

    void Start() override;
    void OnValidate() override;
};

}  // namespace Norq
