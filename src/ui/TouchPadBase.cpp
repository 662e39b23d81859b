/*
 * Turns the positions of one touch into messages for the shapes under it, comparing the shapes hit
 * before with those hit now. BeginTouch must come first, since it resets the shared tpea and fills
 * hitList; DragTouch then replaces hitList at each step, and ReleaseTouch or LostTouch empties
 * both lists. Shape messages go out before the matching screen event, with the same tpea.
 */
#include "ui/TouchPadBase.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace Norq {

Vector3 TouchPadBase::WorldTouchPos() const {
    const Camera* cam = Camera::main();
    return cam ? cam->ScreenToWorldPoint(Vector3{ScreenTouchPos.x, ScreenTouchPos.y, 0}) : Vector3{};
}

// A destroyed shape matches nothing; without the null test two dead entries would compare equal.
bool TouchPadBase::Contains(const std::vector<Weak<Collider2D>>& list, const Weak<Collider2D>& shape) {
    Collider2D* s = shape.get();
    return s &&
           std::any_of(list.begin(), list.end(), [s](const Weak<Collider2D>& w) { return w.get() == s; });
}

void TouchPadBase::Send(const Weak<Collider2D>& shape, Message message) {
    Collider2D* c = shape.get();
    if (!c) return;
    for (TouchPadMessageTarget* t : c->gameObject()->GetComponents<TouchPadMessageTarget>()) {
        const Weak<TouchPadMessageTarget> target(t);
        if (target) (target.get()->*message)(tpea);
    }
}

void TouchPadBase::Send(const std::vector<Weak<Collider2D>>& shapes, Message message) {
    // A handler may change the lists (or destroy the shapes) meanwhile.
    const std::vector<Weak<Collider2D>> copy = shapes;
    for (const auto& s : copy) Send(s, message);
}

void TouchPadBase::BeginTouch(int id, Vector2 position) {
    pointerID = id;
    tpea = TouchPadEventArgs{};
    ScreenTouchPos = position;
    oldPosition = position;
    tpea.SetTouch(position, {0, 0}, static_cast<int>(TouchPhase::Began), onlyTopCollider);
    hitList = tpea.hits;
    if (dlog) Log::Info("touch down: " + std::to_string(hitList.size()) + " hit(s)");
    const std::vector<Weak<Collider2D>> hits = hitList;
    for (const auto& h : hits) {
        Send(h, &TouchPadMessageTarget::PointerDown);
        // Filled after the shape's PointerDown, so GetIconDrag still gives null inside the first
        // target's handler; later hits do not replace it.
        if (!tpea.firstSelected)
            if (Collider2D* c = h.get())
                tpea.firstSelected = c->gameObject()->GetComponent<TouchPadMessageTarget>();
    }
    ScreenPointerDownEvent(tpea);
}

void TouchPadBase::DragTouch(Vector2 position, bool begin) {
    ScreenTouchPos = position;
    tpea.SetTouch(position, position - oldPosition, static_cast<int>(TouchPhase::Moved), onlyTopCollider);
    // Moved on only after the delta is taken: from (100, 50) to (104, 47) tpea holds (4, -3),
    // while ScreenDragDirection already gives zero in the handlers.
    oldPosition = position;
    newHitList = tpea.hits;
    if (begin) Send(hitList, &TouchPadMessageTarget::DragBegin);
    const std::vector<Weak<Collider2D>> was = hitList, now = newHitList;
    // With A and B hit before and B and C now, A gets DragExit, B gets Drag and C then gets
    // DragEnter.
    for (const auto& h : was)
        Send(h, Contains(now, h) ? &TouchPadMessageTarget::Drag : &TouchPadMessageTarget::DragExit);
    for (const auto& h : now)
        if (!Contains(was, h)) Send(h, &TouchPadMessageTarget::DragEnter);
    hitList = now;
    ScreenDragEvent(tpea);
}

void TouchPadBase::ReleaseTouch(Vector2 position) {
    ScreenTouchPos = position;
    tpea.SetTouch(position, position - oldPosition, static_cast<int>(TouchPhase::Ended), onlyTopCollider);
    oldPosition = position;
    if (dlog) Log::Info("touch up: " + std::to_string(tpea.hits.size()) + " hit(s)");
    // One release is one PointerUp per shape: a shape still under the finger is in both lists, and a
    // listener that acts on the release (a line button toggles) must not act twice.
    const std::vector<Weak<Collider2D>> was = hitList, hits = tpea.hits;
    Send(was, &TouchPadMessageTarget::PointerUp);
    // A shape the touch has left gets PointerUp but no DragDrop; one hit only now gets both, in
    // that order.
    for (const auto& h : hits) {
        if (!Contains(was, h)) Send(h, &TouchPadMessageTarget::PointerUp);
        Send(h, &TouchPadMessageTarget::DragDrop);
    }
    ScreenPointerUpEvent(tpea);
    hitList.clear();
    newHitList.clear();
}

void TouchPadBase::LostTouch() {
    const std::vector<Weak<Collider2D>> was = hitList, now = newHitList;
    // There is no release position here, so the last known lists serve; neither DragDrop nor
    // ScreenPointerUpEvent follows.
    Send(was, &TouchPadMessageTarget::PointerUp);
    for (const auto& h : now)
        if (!Contains(was, h)) Send(h, &TouchPadMessageTarget::PointerUp);
    hitList.clear();
    newHitList.clear();
    pointerID = -1;
}

}  // namespace Norq
