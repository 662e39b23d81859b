/*
 * Merges two kinds of button, a UI button and a scene button, into one set of press, release and
 * exit steps. UI pointer events come in through the handler interfaces and scene touches through
 * scenePress_; a release on either raises ClickEvent if the button is interactable. In the other
 * direction, the controls' auto mode sets the held look of both buttons.
 */
#include "spin/AutoSpinButtonBehavior.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "spin/SlotControls.h"
#include "ui/ButtonExtensions.h"
#include "ui/SceneButton.h"

namespace Norq {

// Runs its lookup once, and buttons assigned beforehand are kept. Other methods call it too, so
// they work before Start has run.
void AutoSpinButtonBehavior::FindButtons() {
    if (buttonsFound_) return;
    buttonsFound_ = true;
    if (!autoSpinButton) autoSpinButton = GetComponent<UIButton>();
    if (!sceneAutoSpinButton) sceneAutoSpinButton = GetComponent<SceneButton>();
}

void AutoSpinButtonBehavior::Start() {
    if (SlotControls* c = slotControls.get()) {
        Listen(c->ChangeAutoSpinModeEvent, [this](bool autoMode) { SetPressed(autoMode); });
        // The event reports only later changes, so a mode that is already on has to be read here.
        auto_ = c->Auto();
    }
    // Must come before Attach, which is handed the scene button found here.
    FindButtons();
    // A scene button's release reaches the behaviour once per touch, also after sliding off it.
    scenePress_.Attach(
        this, sceneAutoSpinButton.get(), [this] { PointerDown(); }, [this] { PointerUp(); },
        [this] { PointerExit(); });
    SetPressed(auto_);
    Log::Info(std::string("SetPressed(auto) ") + (auto_ ? "True" : "False"));
}

void AutoSpinButtonBehavior::LateUpdate() {
    // Only the flag is copied each frame; the held look follows the event. If the controls are
    // gone, the last value stays.
    if (const SlotControls* c = slotControls.get()) auto_ = c->Auto();
}

// The UI button decides before the scene button. Being const, this cannot store a lookup, so
// before FindButtons has run it searches afresh. With no button at all, the value last given to
// SetInteractable counts, at first true.
bool AutoSpinButtonBehavior::IsInteractable() const {
    if (const UIButton* b = autoSpinButton.get()) return b->interactable;
    if (const SceneButton* s = sceneAutoSpinButton.get()) return s->interactable;
    if (!buttonsFound_) {
        if (const UIButton* b = GetComponent<UIButton>()) return b->interactable;
        if (const SceneButton* s = GetComponent<SceneButton>()) return s->interactable;
    }
    return interactable_;
}

void AutoSpinButtonBehavior::SetInteractable(bool interactable) {
    FindButtons();
    interactable_ = interactable;
    if (UIButton* b = autoSpinButton.get()) b->SetInteractable(interactable);
    if (SceneButton* s = sceneAutoSpinButton.get()) s->interactable = interactable;
}

void AutoSpinButtonBehavior::SetPressed(bool pressed) {
    FindButtons();
    if (UIButton* b = autoSpinButton.get()) {
        if (pressed)
            ButtonExtensions::SetPressed(b);
        else
            ButtonExtensions::Release(b);
    }
    if (SceneButton* s = sceneAutoSpinButton.get()) {
        if (pressed)
            s->SetPressed();
        else
            s->Release();
    }
}

// The event data is not used, so both kinds of button end in the same three steps.
void AutoSpinButtonBehavior::OnPointerDown(PointerEventData&) {
    PointerDown();
}
void AutoSpinButtonBehavior::OnPointerUp(PointerEventData&) {
    PointerUp();
}
void AutoSpinButtonBehavior::OnPointerExit(PointerEventData&) {
    PointerExit();
}

void AutoSpinButtonBehavior::PointerUp() {
    // Set before the interactable check, so a disabled button is not left marked as down.
    up = true;
    if (!IsInteractable()) return;
    if (Log::MinLevel() <= LogLevel::Info) {
        std::string line = gameObject()->name + " Was up.";
        if (const SlotControls* c = slotControls.get())
            line += std::string(" SpinMode: auto - ") + (c->Auto() ? "True" : "False");
        Log::Info(line);
    }
    // The current spin state connects its AutoSpin_Click here, so the game may already be in
    // another state when this returns.
    ClickEvent();
}

}  // namespace Norq
