/*
 * Polls the mouse and the first finger, and takes at most one of the steps begin, drag or release
 * per Update. IsTouched says that a press is going on, while pointerID names the touch that was
 * really begun, so the two can differ. A touch that ended without ReleaseTouch is closed by
 * LostTouch on the next Update.
 */
#include "ui/TouchPadS.h"

#include "platform/Engine.h"
#include "platform/Input.h"

namespace Norq {

namespace {
struct TouchPadSInstance {
    Weak<TouchPadS> instance;
};
}  // namespace

Weak<TouchPadS>& TouchPadS::InstanceSlot() {
    return Engine::Current().Service<TouchPadSInstance>().instance;
}

void TouchPadS::Awake() {
    if (!InstanceSlot()) InstanceSlot() = Weak<TouchPadS>(this);
}

void TouchPadS::OnDestroy() {
    if (InstanceSlot().Is(this)) InstanceSlot().reset();
}

void TouchPadS::Update() {
    if (!IsTouched && pointerID != -1) LostTouch();

    // Button up counts as mouse use too, or the frame of the release would not be taken as the
    // mouse's.
    const bool mouse = Input::GetMouseButton(0) || Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0);
    const bool finger = !mouse && Input::touchCount() > 0;
    const Touch touch = finger ? Input::GetTouch(0) : Touch{};
    const Vector2 position = mouse ? Input::mousePosition() : touch.position;

    if (!IsTouched && (Input::GetMouseButtonDown(0) || finger)) {
        // Set before the checks below: a press while inactive, or a finger first seen after Began,
        // counts as going on but sends no PointerDown.
        IsTouched = true;
        if (!IsActive) return;
        if (finger && touch.phase != TouchPhase::Began) return;
        BeginTouch(mouse ? kMousePointerID : touch.fingerId, position);
        dragBeginSended = false;
        return;
    }

    // A mouse held still is not a drag, like a finger that rests.
    const bool mouseMoved = mouse && Input::GetMouseButton(0) && position != oldPosition;
    const bool fingerMoved = finger && touch.phase == TouchPhase::Moved && touch.fingerId == pointerID;
    if (IsActive && IsTouched && (mouseMoved || fingerMoved)) {
        DragTouch(position, !dragBeginSended);
        dragBeginSended = true;
        return;
    }

    const bool fingerEnded =
        finger && (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled);
    if (IsTouched && ((mouse && Input::GetMouseButtonUp(0)) || fingerEnded)) {
        IsTouched = false;
        if (!IsActive) return;
        // Another finger ended than the one begun; the next Update closes a begun touch through
        // LostTouch.
        if (fingerEnded && touch.fingerId != pointerID) return;
        ReleaseTouch(position);
    }
}

}  // namespace Norq
