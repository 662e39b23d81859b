/*
 * Keeps isOn and redraws picture and caption from it in Refresh; a missing image or caption is
 * skipped.
 */
#include "widgets/ToggleButton.h"

#include "platform/GameObject.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"

namespace Norq {

void ToggleButton::SetIsOn(bool on) {
    isOn = on;
    Refresh();
}

void ToggleButton::OnPointerDown(PointerEventData&) {
    if (!isActiveAndEnabled()) return;
    isOn = !isOn;
    // Redrawn before the event, so that listeners find the new state already showing.
    Refresh();
    clickEvent.Invoke();
}

void ToggleButton::Refresh() {
    if (!image) image = GetComponent<UIImage>();
    if (UIImage* img = image.get()) img->sprite = isOn ? onSprite : offSprite;
    if (UIText* t = onOffText.get()) t->SetText(isOn ? onText : offText);
}

}  // namespace Norq
