#pragma once
#include <vector>

#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Math3D.h"
#include "platform/Object.h"

namespace Norq {

class TouchPadMessageTarget;

// The state of the touch being followed, handed to every touch message: what it hit, where it is on
// the screen and in the world, and how it moved.
class TouchPadEventArgs {
public:
    Weak<TouchPadMessageTarget> firstSelected;
    std::vector<Weak<Collider2D>> hits;
    Vector2 touchDeltaPosRaw;
    Vector2 priorityAxe;
    Vector2 lastDragDir;
    Vector3 wPos;
    Vector2 touchPos;

    Vector2 DragDirection() const { return touchDeltaPosRaw; }
    Vector2 PriorAxe() const { return priorityAxe; }
    Vector2 LastDragDirection() const { return lastDragDir; }
    Vector3 WorldPos() const { return wPos; }

    // The hit test: every 2D shape under the screen point that no interface element closer to the
    // camera covers; with onlyTopCollider only the first of them. touchPhase as TouchPhase numbers
    // (0 began, 1 moved, 3 ended, 4 cancelled).
    void SetTouch(Vector2 position, Vector2 deltaPosition, int touchPhase, bool onlyTopCollider);
    void SetTouch(const Touch& touch, bool onlyTopCollider);
    // What the first target under the touch carries along a drag, or null.
    GameObject* GetIconDrag() const;
    static Vector2 GetPriorityOneDirAbs(Vector2 sourceDir);
};

}  // namespace Norq
