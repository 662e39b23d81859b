/*
 * Turns touch pad messages into a press, a sprite change and a click. Start hooks up the handlers.
 * Down arms pDown, and Up raises the click only while pDown still holds, so a drag exit in between
 * drops it.
 */
#include "ui/SceneButton.h"

#include "platform/GameObject.h"

namespace Norq {

void SceneButton::Start() {
    spriteRenderer = GetComponent<SpriteRenderer>();
    Listen(PointerDownEvent, [this](TouchPadEventArgs& e) { Down(e); });
    Listen(PointerUpEvent, [this](TouchPadEventArgs& e) { Up(e); });
    // Leaving the button cancels the press: it must not stay down, nor click on a later release.
    Listen(DragExitEvent, [this](TouchPadEventArgs&) {
        if (!pDown) return;
        pDown = false;
        if (!canFixed) Release();
    });
}

void SceneButton::Show(const SpritePtr& sprite) {
    if (SpriteRenderer* r = spriteRenderer.get(); r && sprite) r->sprite = sprite;
}

void SceneButton::Release() {
    pressed_ = false;
    Show(normalSprite);
}

void SceneButton::SetPressed() {
    pressed_ = true;
    Show(pressedSprite);
}

void SceneButton::Down(TouchPadEventArgs&) {
    if (!interactable) return;
    pDown = true;
    if (canFixed) pressed_ = !pressed_;
    // Shown even when a toggle has just flipped off; Up then picks the sprite that matches
    // pressed_.
    Show(pressedSprite);
}

void SceneButton::Up(TouchPadEventArgs&) {
    if (!interactable || !pDown) return;
    pDown = false;
    if (!canFixed) pressed_ = false;
    if (spriteRenderer && pressedSprite && normalSprite) Show(pressed_ ? pressedSprite : normalSprite);
    // The pressed state is settled before the handlers run, so they can read Pressed().
    clickEvent();
    if (clickEventAction) clickEventAction(this);
}

}  // namespace Norq
