#pragma once
#include "platform/Component.h"
#include "platform/Object.h"

namespace Norq {

class SlotController;
class WinController;

// Keeps the winning paylines of the last spin drawn and pulsing over the reels until the next spin
// starts, so that the player sees which lines paid, whenever the win show itself does not draw them.
class WinLinesHighlight : public Component {
public:
    Weak<SlotController> slot;
    Weak<WinController> winController;

    void Start() override;
    void LateUpdate() override;
    bool Showing() const { return showing_; }

private:
    bool showing_ = false;
};

}  // namespace Norq
