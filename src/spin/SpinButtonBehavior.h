#pragma once
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/UIButton.h"

namespace Norq {

class SlotControls;

// SEAM: the spin button as the spin states and the controls use it: its four events and its
// interactable flag. The full button (short and long presses from pointer input, the hint label)
// replaces this class under the same name and keeps these members.
class SpinButtonBehavior : public Component {
public:
    Weak<SlotControls> slotControls;

    Event<> ClickEvent;
    Event<> LongPressClickEvent;
    Event<> PointerDownEvent;
    Event<> LongPointerDownEvent;

    // The interface button on the same object decides when there is one.
    bool IsInteractable() const {
        if (auto* b = gameObject()->GetComponent<UIButton>()) return b->interactable;
        return interactable_;
    }
    void SetInteractable(bool interactable) {
        interactable_ = interactable;
        if (auto* b = gameObject()->GetComponent<UIButton>()) b->SetInteractable(interactable);
    }

private:
    bool interactable_ = true;
};

}  // namespace Norq
