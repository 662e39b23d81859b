/*
 * Keeps an on/off flag and copies it to the check mark and the target image. The setters apply
 * changes at once and LateUpdate applies them again, so direct writes to the fields also show.
 */
#include "platform/UIToggle.h"

#include "platform/GameObject.h"

namespace Norq {

void UIToggle::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<UIImage>();
    ApplyState();
}

void UIToggle::LateUpdate() {
    ApplyState();
}

void UIToggle::SetIsOn(bool value, bool notify) {
    if (isOn == value) return;
    isOn = value;
    // Visuals come first, so listeners see the finished state.
    ApplyState();
    if (notify) onValueChanged(isOn);
}

void UIToggle::SetInteractable(bool value) {
    interactable = value;
    ApplyState();
}

void UIToggle::OnPointerClick(PointerEventData&) {
    if (!interactable) return;
    SetIsOn(!isOn);
}

void UIToggle::ApplyState() {
    if (UIGraphic* g = graphic.get()) g->SetEnabled(isOn);
    if (UIImage* img = targetGraphic.get()) {
        img->overrideSprite = isOn ? onSprite : offSprite;
        img->tint = interactable ? Color::white() : disabledColor;
    }
}

}  // namespace Norq
