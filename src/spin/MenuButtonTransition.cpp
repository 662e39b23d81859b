/*
 * Restyles a button's label on press and restores it on release. Only the press asks whether the
 * button is interactable, so a button disabled while held still gets its normal look back.
 */
#include "spin/MenuButtonTransition.h"

#include "platform/GameObject.h"
#include "platform/UIButton.h"

namespace Norq {

void MenuButtonTransition::OnPointerDown(PointerEventData&) {
    const UIButton* b = GetComponent<UIButton>();
    UIText* t = buttonText.get();
    if (!b || !b->interactable || !t) return;
    t->fontStyle = pressedFont;
    t->color = pressedFontMat;
}

void MenuButtonTransition::OnPointerUp(PointerEventData&) {
    if (UIText* t = buttonText.get()) {
        t->fontStyle = normalFont;
        t->color = normalFontMat;
    }
}

}  // namespace Norq
