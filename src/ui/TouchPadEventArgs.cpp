/*
 * Works out the world point of a touch, the shapes it hits and its movement, for the pads to hand
 * on. The depth of the first interface hit limits which shapes count. SetTouch leaves
 * firstSelected alone, so it lasts from the press to the release.
 */
#include "ui/TouchPadEventArgs.h"

#include <cmath>
#include <limits>

#include "platform/Camera.h"
#include "platform/Physics2D.h"
#include "platform/UIEventSystem.h"
#include "ui/TouchPadMessageTarget.h"

namespace Norq {

// Signs are dropped and a tie goes to vertical: (-5, 2) gives (1, 0), (3, -3) gives (0, 1).
Vector2 TouchPadEventArgs::GetPriorityOneDirAbs(Vector2 sourceDir) {
    return std::fabs(sourceDir.x) > std::fabs(sourceDir.y) ? Vector2{1, 0} : Vector2{0, 1};
}

GameObject* TouchPadEventArgs::GetIconDrag() const {
    const TouchPadMessageTarget* t = firstSelected.get();
    return t ? t->GetDataIcon() : nullptr;
}

void TouchPadEventArgs::SetTouch(Vector2 position, Vector2 deltaPosition, int touchPhase,
                                 bool onlyTopCollider) {
    const Camera* cam = Camera::main();
    const float camPosZ = cam ? cam->transform().position().z : std::numeric_limits<float>::lowest();
    const auto ui = UIEventSystem::RaycastAll(position);
    // With the camera at z -10 and an interface hit at z 90 the limit is 100: a shape at z 0
    // (distance 10) stays, one at z 95 (105) is skipped.
    const float distRCZ =
        !ui.empty() && cam ? ui.front().worldPosition.z - camPosZ : std::numeric_limits<float>::max();

    touchPos = position;
    if (cam) wPos = cam->ScreenToWorldPoint(Vector3{position.x, position.y, 0});

    hits.clear();
    for (Collider2D* c : Physics2D::OverlapPointAll({wPos.x, wPos.y})) {
        // Without a camera nothing lies in front of anything.
        if (cam && c->transform().position().z - camPosZ > distRCZ) continue;
        hits.emplace_back(c);
        if (onlyTopCollider) break;
    }

    touchDeltaPosRaw = deltaPosition;
    // Other phases keep the last drag's direction and axis, so they can still be read at the
    // release.
    if (touchPhase == static_cast<int>(TouchPhase::Moved)) {
        lastDragDir = touchDeltaPosRaw;
        priorityAxe = GetPriorityOneDirAbs(touchDeltaPosRaw);
    }
}

void TouchPadEventArgs::SetTouch(const Touch& touch, bool onlyTopCollider) {
    SetTouch(touch.position, touch.deltaPosition, static_cast<int>(touch.phase), onlyTopCollider);
}

}  // namespace Norq
