/*
 * Turns pointer events into button events and a matching look on the target image. The pointer
 * handlers keep two flags, held and over, and ApplyState derives the sprite and tint from them and
 * from interactable. The flags and the look are updated before listeners are called, so a listener
 * sees the new state. A drag is offered to the parents first and raised here only if none takes
 * it.
 */
#include "platform/UIButton.h"

#include <vector>

#include "platform/GameObject.h"

namespace Norq {

namespace {
// The components of an object that implement T, enabled and alive, taken before any is called.
template <class T>
std::vector<Weak<Component>> HandlersOn(GameObject* g) {
    // Weak handles, because a handler called later may destroy another one in the list.
    std::vector<Weak<Component>> out;
    for (std::size_t i = 0; i < g->componentCount(); ++i) {
        Component* c = g->GetComponentAt(i);
        if (c->IsAlive() && c->isActiveAndEnabled() && dynamic_cast<T*>(c)) out.emplace_back(c);
    }
    return out;
}
}  // namespace

void UIButton::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<UIImage>();
}

bool UIButton::IsInteractable() const {
    return interactable && isActiveAndEnabled();
}

void UIButton::SetInteractable(bool value) {
    if (interactable == value) return;
    interactable = value;
    // Forgetting the press means a release after the button is switched back on raises no
    // onPointerUp. over_ stays, as the pointer has not moved.
    if (!value) held_ = false;
    ApplyState();
}

void UIButton::OnDisable() {
    held_ = false;
    over_ = false;
    ApplyState();
}

// The colors, sprites and interactable are public fields, so direct changes to them show up
// through this call each frame.
void UIButton::LateUpdate() {
    ApplyState();
}

void UIButton::ApplyState() {
    UIImage* img = targetGraphic.get();
    if (!img) return;
    // Disabled wins over pressed, and pressed over normal.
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
    // A press implies the pointer is over the button, even if no enter event came before it.
    over_ = true;
    ApplyState();
    onPointerDown(e);
}

void UIButton::OnPointerUp(PointerEventData& e) {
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
    // Tracked while not interactable too, so the flag is right once the button is switched back
    // on.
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
    // Even a button switched off for a moment (a carousel turning) must not swallow the swipe.
    if (PassDragToParent(e)) return;
    if (interactable) onDrag(e);
}

bool UIButton::PassDragToParent(PointerEventData& e) {
    GameObject* owner = nullptr;
    std::vector<Weak<Component>> drags;
    // The search starts above the button, which is itself an IDragHandler and would otherwise find
    // itself. It stops at the first object with a live, enabled handler, and owner is then that
    // object.
    for (GameObject* g = gameObject()->parent(); g && drags.empty(); g = g->parent()) {
        if (!g->IsAlive()) continue;
        drags = HandlersOn<IDragHandler>(g);
        owner = g;
    }
    if (drags.empty()) return false;
    // The press becomes the parent's drag: no click at the release, and the look of the button is
    // no longer pressed.
    e.eligibleForClick = false;
    e.pointerDrag = owner;
    const bool wasHeld = held_;
    // Cleared before onPointerUp is raised, so the real release later finds no press and does not
    // raise it again.
    held_ = false;
    ApplyState();
    if (wasHeld && interactable) onPointerUp(e);
    for (auto& w : HandlersOn<IBeginDragHandler>(owner))
        if (Component* c = w.get(); c && c->isActiveAndEnabled()) dynamic_cast<IBeginDragHandler*>(c)->OnBeginDrag(e);
    // Each handle is checked again just before its call, since onPointerUp listeners or earlier
    // handlers may have destroyed or disabled the component.
    for (auto& w : drags)
        if (Component* c = w.get(); c && c->isActiveAndEnabled()) dynamic_cast<IDragHandler*>(c)->OnDrag(e);
    return true;
}

}  // namespace Norq
