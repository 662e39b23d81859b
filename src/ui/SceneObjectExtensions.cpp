/*
 * Converts a position from one object's space to another's by way of a shared space, canvas or
 * world, and collects object trees recursively.
 */
#include "ui/SceneObjectExtensions.h"

#include "platform/UIRect.h"

namespace Norq {

// Only parent may be null; target is dereferenced on every path.
Vector3 SceneObjectExtensions::PositionIn(const GameObject* parent, const GameObject* target) {
    if (!parent) return target->transform.position();
    if (parent->GetComponentInParent<UIRect>() && target->GetComponentInParent<UIRect>()) {
        const UIFrame to = UIRect::FrameOf(target);
        const Vector2 c = to.rect.center();
        const Vector3 canvasPoint = to.toCanvas.MultiplyPoint({c.x, c.y, 0});
        Vector3 p = UIRect::FrameOf(parent).toCanvas.Inverse().MultiplyPoint(canvasPoint);
        // Depth is dropped so the point lies in the parent's own plane.
        p.z = 0;
        return p;
    }
    return parent->transform.worldToLocalMatrix().MultiplyPoint(target->transform.position());
}

void SceneObjectExtensions::GetChilds(const GameObject* g, std::vector<GameObject*>& gList) {
    if (!g) return;
    for (std::size_t i = 0; i < g->childCount(); ++i) {
        GameObject* child = g->GetChild(i);
        // Skipping here also leaves out everything below the destroyed child.
        if (!child->IsAlive()) continue;
        gList.push_back(child);
        GetChilds(child, gList);
    }
}

}  // namespace Norq
