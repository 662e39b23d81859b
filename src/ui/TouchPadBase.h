#pragma once
#include <vector>

#include "platform/Collider2D.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math3D.h"
#include "platform/Object.h"
#include "ui/TouchPadEventArgs.h"
#include "ui/TouchPadMessageTarget.h"

namespace Norq {

// What both touch pads share: they follow one touch at a time and turn it into messages to the
// touchable objects under it (down, begin-drag, drag, enter, exit, up, drop), by the same rules.
// They differ only in where the touch comes from.
class TouchPadBase : public Component {
public:
    static constexpr int kMousePointerID = 10;

    Event<TouchPadEventArgs&> ScreenDragEvent;
    Event<TouchPadEventArgs&> ScreenPointerDownEvent;
    Event<TouchPadEventArgs&> ScreenPointerUpEvent;
    Vector2 ScreenTouchPos;
    bool IsTouched = false;
    bool IsActive = true;
    bool dlog = false;
    bool onlyTopCollider = true;
    std::vector<Weak<Collider2D>> hitList;
    std::vector<Weak<Collider2D>> newHitList;
    TouchPadEventArgs tpea;
    int pointerID = -1;
    Vector2 oldPosition;

    Vector2 ScreenDragDirection() const { return ScreenTouchPos - oldPosition; }
    // The screen position in the world at depth 0, through the main camera.
    Vector3 WorldTouchPos() const;
    void SetTouchActivity(bool activity) { IsActive = activity; }

protected:
    void BeginTouch(int id, Vector2 position);
    // The drag steps; begin sends DragBegin to what the touch started on first.
    void DragTouch(Vector2 position, bool begin);
    void ReleaseTouch(Vector2 position);
    // A touch that ended while the pad was inactive still owes its targets their PointerUp.
    void LostTouch();

private:
    using Message = void (TouchPadMessageTarget::*)(TouchPadEventArgs&);
    void Send(const std::vector<Weak<Collider2D>>& shapes, Message message);
    void Send(const Weak<Collider2D>& shape, Message message);
    static bool Contains(const std::vector<Weak<Collider2D>>& list, const Weak<Collider2D>& shape);
};

}  // namespace Norq
