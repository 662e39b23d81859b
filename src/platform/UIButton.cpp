/*
 * Tracks whether a press is held and whether the pointer is over the button, and turns that
 * together with interactable into the target image's sprite and tint. Pointer callbacks update the
 * flags first, then repaint through ApplyState, then raise the public event, so listeners already
 * see the new look.
 */
#include "platform/UIButton.h"

#include "platform/GameObject.h"

namespace Norq {

void UIButton::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<UIImage>();
}

bool UIButton::IsInteractable() const {
    return interactable && isActiveAndEnabled();
}

void UIButton::SetInteractable(bool value) {
    if (interactable == value) return;
    interactable = value;
    // Forgets the running press, so its release raises no onPointerUp even if the button is
    // interactable again by then.
    if (!value) held_ = false;
    ApplyState();
}

void UIButton::OnDisable() {
    held_ = false;
    over_ = false;
    ApplyState();
}

void UIButton::LateUpdate() {
    // The public fields can be changed without a setter; repainting each frame picks that up.
    ApplyState();
}

void UIButton::ApplyState() {
    UIImage* img = targetGraphic.get();
    if (!img) return;
    if (!interactable) {
        img->tint = disabledColor;
        img->overrideSprite = disabledSprite ? disabledSprite : normalSprite;
        return;
    }
    if (isPressed()) {
        img->overrideSprite = pressedSprite ? pressedSprite : normalSprite;
        img->tint = pressedSprite ? normalColor : pressedColor;
        return;
    }
    img->overrideSprite = normalSprite;
    img->tint = normalColor;
}

void UIButton::OnPointerDown(PointerEventData& e) {
    if (!interactable) return;
    held_ = true;
    // OnDisable clears over_, and a pointer that stayed on the button gets no second enter event,
    // so the press sets it again.
    over_ = true;
    ApplyState();
    onPointerDown(e);
}

void UIButton::OnPointerUp(PointerEventData& e) {
    // Remembered because held_ must be cleared before the repaint, yet still decides whether the
    // event is raised.
    const bool wasHeld = held_;
    held_ = false;
    ApplyState();
    if (interactable && wasHeld) onPointerUp(e);
}

void UIButton::OnPointerClick(PointerEventData&) {
    if (!interactable) return;
    onClick();
}

void UIButton::OnPointerEnter(PointerEventData& e) {
    over_ = true;
    ApplyState();
    if (interactable) onPointerEnter(e);
}

void UIButton::OnPointerExit(PointerEventData& e) {
    over_ = false;
    ApplyState();
    if (interactable) onPointerExit(e);
}

void UIButton::OnDrag(PointerEventData& e) {
    if (interactable) onDrag(e);
}

}  // namespace Norq
