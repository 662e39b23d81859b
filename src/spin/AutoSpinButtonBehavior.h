#pragma once
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/UIButton.h"

namespace Norq {

class SlotControls;

// SEAM: the auto-spin button as the spin states and the controls use it. The full button (pressed
// look while auto mode is on) replaces this class under the same name and keeps these members.
class AutoSpinButtonBehavior : public Component {
public:
    Weak<SlotControls> slotControls;

    Event<> ClickEvent;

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
