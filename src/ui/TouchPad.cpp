/*
 * Feeds pointer callbacks into the shared touch steps, following one pointer from press to release
 * and ignoring others meanwhile. Press, drag and release go to BeginTouch, DragTouch and
 * ReleaseTouch, which keep the hit lists and send the messages. Update then closes a touch that
 * has ended, by LostTouch.
 */
#include "ui/TouchPad.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace Norq {

namespace {
struct TouchPadInstance {
    Weak<TouchPad> instance;
};
}  // namespace

Weak<TouchPad>& TouchPad::InstanceSlot() {
    return Engine::Current().Service<TouchPadInstance>().instance;
}

void TouchPad::Awake() {
    if (!InstanceSlot()) InstanceSlot() = Weak<TouchPad>(this);
}

void TouchPad::OnDestroy() {
    if (InstanceSlot().Is(this)) InstanceSlot().reset();
}

void TouchPad::Update() {
    // ReleaseTouch leaves pointerID set, so this also runs after an ordinary release; the lists
    // are empty by then and only the id is reset.
    if (!IsTouched && pointerID != -1) LostTouch();
}

int TouchPad::PointerOf(const PointerEventData& e) {
    return e.pointerId == UIEventSystem::kMousePointerId ? kMousePointerID : e.pointerId;
}

void TouchPad::OnPointerDown(PointerEventData& e) {
    if (!IsActive || IsTouched) return;
    IsTouched = true;
    BeginTouch(PointerOf(e), e.position);
}

void TouchPad::OnBeginDrag(PointerEventData& e) {
    if (!IsActive || !IsTouched || PointerOf(e) != pointerID) return;
    ScreenTouchPos = e.position;
    // oldPosition stays as it is, so the next OnDrag still measures from the same point.
    tpea.SetTouch(e.position, e.position - oldPosition, static_cast<int>(TouchPhase::Moved), onlyTopCollider);
    const std::vector<Weak<Collider2D>> hits = hitList;
    for (const auto& h : hits)
        if (Collider2D* c = h.get())
            for (TouchPadMessageTarget* t : c->gameObject()->GetComponents<TouchPadMessageTarget>())
                t->DragBegin(tpea);
    ScreenDragEvent(tpea);
}

void TouchPad::OnDrag(PointerEventData& e) {
    if (!IsActive || !IsTouched || PointerOf(e) != pointerID) return;
    // Like the polling pad: a pointer that rests is no drag.
    if (e.position == oldPosition) return;
    DragTouch(e.position, false);
}

void TouchPad::Release(PointerEventData& e) {
    if (!IsTouched || PointerOf(e) != pointerID) return;
    // Cleared even when inactive, so that Update sees the ended touch and LostTouch sends the owed
    // PointerUp.
    IsTouched = false;
    if (!IsActive) return;
    ReleaseTouch(e.position);
}

void TouchPad::OnPointerUp(PointerEventData& e) {
    Release(e);
}

void TouchPad::OnPointerExit(PointerEventData& e) {
    Release(e);
}

}  // namespace Norq
