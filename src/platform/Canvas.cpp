/*
 * Tracks the enabled canvases of the running engine and hands them out in drawing order. Enabling
 * adds a canvas and stamps it with the next sequence number; RootCanvases() filters and sorts a
 * fresh copy of the list.
 */
#include "platform/Canvas.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace Norq {

namespace {
struct CanvasList {
    std::vector<Canvas*> live;
    std::uint64_t nextSequence = 1;
};

CanvasList& Canvases() {
    return Engine::Current().Service<CanvasList>();
}
std::vector<Canvas*>& Live() {
    return Canvases().live;
}
}  // namespace

Canvas::~Canvas() {
    if (registered_ && Engine::Exists()) std::erase(Live(), this);
}

void Canvas::OnEnable() {
    if (!registered_) {
        Live().push_back(this);
        // The number is new at each enabling, so switching a canvas off and on puts it above
        // others of equal sortingOrder.
        sequence_ = Canvases().nextSequence++;
    }
    registered_ = true;
}

void Canvas::OnDisable() {
    if (registered_) std::erase(Live(), this);
    registered_ = false;
}

void Canvas::OnValidate() {
    planeDistance = std::max(planeDistance, 0.0f);
}

float Canvas::distanceFromCamera() const {
    return renderMode == RenderMode::ScreenSpaceCamera && worldCamera ? planeDistance : 0.0f;
}

bool Canvas::isRootCanvas() const {
    // The search begins at the parent, so this canvas does not find itself.
    const GameObject* p = gameObject()->parent();
    return !p || !p->GetComponentInParent<Canvas>();
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : Live())
        if (c->IsAlive() && c->isRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->sequence_ < b->sequence_;
    });
    return out;
}

}  // namespace Norq
