/*
 * Turns raw pointer positions into enter, exit, press, click, drag and drop callbacks. Each
 * pointer id has its own state in pointers_, made on first use and kept between events. An event
 * finds the topmost graphic through RaycastAll, updates the hover chain, then climbs the parents
 * to the nearest object with a matching handler. PointerDown fixes the press and drag targets,
 * PointerMove may start a drag, and EndPress closes the press for releases, cancels and repeated
 * presses alike. Handlers may destroy objects, so targets are held weakly between events.
 */
#include "platform/UIEventSystem.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/UIGraphic.h"
#include "platform/UIRect.h"

namespace Norq {

namespace {

// Calls fn on every live, enabled component of the object that implements T. The list is taken first:
// a handler may add, remove or destroy components.
template <class T, class F>
bool Execute(GameObject* g, F&& fn) {
    if (!g || !g->IsAlive()) return false;
    std::vector<Weak<Component>> targets;
    for (std::size_t i = 0; i < g->componentCount(); ++i) {
        Component* c = g->GetComponentAt(i);
        if (c->IsAlive() && c->isActiveAndEnabled() && dynamic_cast<T*>(c)) targets.emplace_back(c);
    }
    // An earlier handler may have destroyed or disabled a later target, so each one is checked
    // again just before its call.
    for (auto& w : targets)
        if (Component* c = w.get(); c && c->isActiveAndEnabled()) fn(*dynamic_cast<T*>(c));
    // True means that a target was found, even if it was skipped in the loop above.
    return !targets.empty();
}

template <class T>
bool Handles(const GameObject* g) {
    for (std::size_t i = 0; i < g->componentCount(); ++i) {
        Component* c = g->GetComponentAt(i);
        if (c->IsAlive() && c->isActiveAndEnabled() && dynamic_cast<T*>(c)) return true;
    }
    return false;
}

// The object itself or the nearest parent that handles T.
template <class T>
GameObject* HandlerOf(GameObject* g) {
    for (; g; g = g->parent())
        if (g->IsAlive() && Handles<T>(g)) return g;
    return nullptr;
}

// Walks depth first and adds a parent before its children. An inactive object hides its whole
// subtree, but a point outside a parent's rectangle can still hit a child that sticks out.
void Collect(const GameObject* g, const UIFrame& parentFrame, bool isRoot, Vector2 p, Canvas* canvas,
             std::vector<UIRaycastResult>& hits) {
    if (!g->IsAlive() || !g->activeSelf()) return;
    const UIFrame f = isRoot ? UIFrame{} : UIRect::ChildFrame(parentFrame, g);
    for (std::size_t i = 0; i < g->componentCount(); ++i) {
        auto* gr = dynamic_cast<UIGraphic*>(g->GetComponentAt(i));
        if (!gr || !gr->IsAlive() || !gr->isActiveAndEnabled() || !gr->raycastTarget) continue;
        Vector2 local;
        if (UIRect::ScreenToLocal(f, p, local) && f.rect.Contains(local)) {
            UIRaycastResult r;
            r.gameObject = const_cast<GameObject*>(g);
            r.graphic = gr;
            r.canvas = canvas;
            hits.push_back(r);
            // One hit per object is enough, however many graphics it has.
            break;
        }
    }
    for (std::size_t i = 0; i < g->childCount(); ++i) Collect(g->GetChild(i), f, false, p, canvas, hits);
}
}  // namespace

UIEventSystem::UIEventSystem() = default;

UIEventSystem::~UIEventSystem() = default;

std::vector<UIRaycastResult> UIEventSystem::RaycastAll(Vector2 p) {
    std::vector<UIRaycastResult> hits;
    for (Canvas* c : Canvas::RootCanvases()) {
        if (!c->gameObject()->activeInHierarchy()) continue;
        Collect(c->gameObject(), UIFrame{}, true, p, c, hits);
    }
    // The walk lists what lies beneath first. A panel with overlapping children A and B gives
    // panel, A, B; reversed, B comes out topmost.
    std::reverse(hits.begin(), hits.end());
    const Camera* cam = Camera::main();
    for (UIRaycastResult& r : hits) {
        r.distance = r.canvas->distanceFromCamera();
        r.worldPosition =
            cam ? cam->ScreenToWorldPoint(Vector3{p.x, p.y, r.distance}) : Vector3{p.x, p.y, r.distance};
    }
    return hits;
}

bool UIEventSystem::IsPointOverUI(Vector2 p) {
    return !RaycastAll(p).empty();
}

GameObject* UIEventSystem::Topmost(Vector2 p) {
    auto hits = RaycastAll(p);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

bool UIEventSystem::IsPointerOverUI(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.data.pointerEnter;
}

// The result points into the map: other pointers coming or going leave it valid, but it dies when
// this pointer is released as a finger, cancelled or reset.
const PointerEventData* UIEventSystem::Pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second.data;
}

UIEventSystem::PointerState& UIEventSystem::State(int pointerId) {
    PointerState& s = pointers_[pointerId];
    s.data.pointerId = pointerId;
    return s;
}

// Compares the old chain of target and parents with the new one, so shared parents get neither
// exit nor enter. Moving from button A to button B on one panel exits A and enters B, while the
// panel hears nothing. A null target leaves everything.
void UIEventSystem::UpdateHover(PointerState& s, GameObject* target) {
    std::vector<GameObject*> chain;
    for (GameObject* g = target; g; g = g->parent()) chain.push_back(g);
    PointerEventData& e = s.data;
    e.pointerEnter = target;
    // Leave what is no longer under the pointer (innermost first), then enter what is new (outermost first).
    std::vector<Weak<GameObject>> old = std::move(s.hovered);
    s.hovered.clear();
    for (auto& w : old) {
        GameObject* g = w.get();
        if (!g) continue;
        if (std::find(chain.begin(), chain.end(), g) == chain.end())
            Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
    }
    // Rebuilt from the weak references because the exit handlers may have destroyed some of the
    // old objects.
    std::vector<GameObject*> kept;
    for (auto& w : old)
        if (GameObject* g = w.get()) kept.push_back(g);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        GameObject* g = *it;
        if (std::find(kept.begin(), kept.end(), g) == kept.end())
            Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
    }
    for (GameObject* g : chain) s.hovered.emplace_back(g);
}

void UIEventSystem::PointerDown(int pointerId, Vector2 position) {
    if (!enabled) return;
    PointerState& s = State(pointerId);
    PointerEventData& e = s.data;
    // A second press without a release ends the first one, with pointer up and end drag but no
    // click or drop.
    if (e.pressed) EndPress(s, nullptr, false);
    e.delta = position - e.position;
    e.position = position;
    e.pressPosition = position;
    e.eligibleForClick = true;
    e.dragging = false;
    e.useDragThreshold = true;
    e.pressed = true;
    GameObject* current = Topmost(position);
    UpdateHover(s, current);
    GameObject* press = HandlerOf<IPointerDownHandler>(current);
    // An element that handles only clicks must still take the press, since EndPress clicks only
    // the object stored as pointerPress.
    if (!press) press = HandlerOf<IPointerClickHandler>(current);
    e.pointerPress = press;
    e.rawPointerPress = current;
    e.pointerDrag = HandlerOf<IDragHandler>(current);
    // Called last, with the whole press state filled in, so that a handler's changes to it, such
    // as clearing useDragThreshold, are not overwritten.
    Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

void UIEventSystem::PointerMove(int pointerId, Vector2 position) {
    if (!enabled) return;
    PointerState& s = State(pointerId);
    PointerEventData& e = s.data;
    e.delta = position - e.position;
    e.position = position;
    // A finger exists only while it touches; the mouse hovers all the time.
    if (pointerId == kMousePointerId || e.pressed) UpdateHover(s, Topmost(position));
    if (!e.pressed) return;
    GameObject* drag = e.pointerDrag.get();
    if (!drag) return;
    if (!e.dragging) {
        const float moved = (position - e.pressPosition).magnitude();
        // With a threshold of 10, a press at (100,100) starts dragging at (106,108), exactly 10
        // away, but not at (106,107). Once started, the drag goes on even if the pointer comes
        // back.
        if (e.useDragThreshold && moved < dragThreshold) return;
        e.dragging = true;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
    }
    // Fetched again because OnBeginDrag may have destroyed or replaced the target. The move that
    // starts a drag also delivers its first OnDrag.
    if ((drag = e.pointerDrag.get())) Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(e); });
}

// Calls up, click, drop and end drag in that order. Without allowClick both click and drop are
// left out. The flags and targets are cleared only afterwards, so the handlers can still read
// them.
void UIEventSystem::EndPress(PointerState& s, GameObject* current, bool allowClick) {
    PointerEventData& e = s.data;
    if (GameObject* press = e.pointerPress.get())
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    if (allowClick && e.eligibleForClick) {
        GameObject* click = HandlerOf<IPointerClickHandler>(current);
        // The click handler under the release must be the very object that took the press. If a
        // child took it with a down handler and only its parent handles clicks, there is no click.
        // Dragging alone does not prevent one; clearing eligibleForClick does.
        if (click && e.pointerPress.Is(click) && e.pointerPress)
            Execute<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    }
    if (e.dragging) {
        if (allowClick)
            if (GameObject* drop = HandlerOf<IDropHandler>(current))
                Execute<IDropHandler>(drop, [&](IDropHandler& h) { h.OnDrop(e); });
        if (GameObject* drag = e.pointerDrag.get())
            Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    }
    e.pressed = false;
    e.dragging = false;
    e.eligibleForClick = false;
    e.pointerPress.reset();
    e.rawPointerPress.reset();
    e.pointerDrag.reset();
}

void UIEventSystem::PointerUp(int pointerId, Vector2 position) {
    if (!enabled) return;
    PointerState& s = State(pointerId);
    PointerEventData& e = s.data;
    e.delta = position - e.position;
    e.position = position;
    if (!e.pressed) return;
    GameObject* current = Topmost(position);
    if (pointerId == kMousePointerId) UpdateHover(s, current);
    EndPress(s, current, true);
    // A lifted finger is no longer over anything, so it leaves its whole chain and its state is
    // dropped. The erase must stay last, as s and e refer to the erased entry.
    if (pointerId != kMousePointerId) {
        UpdateHover(s, nullptr);
        pointers_.erase(pointerId);
    }
}

// Works while enabled is false too, so a press begun earlier can still be ended.
void UIEventSystem::PointerCancel(int pointerId) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    if (it->second.data.pressed) EndPress(it->second, nullptr, false);
    UpdateHover(it->second, nullptr);
    pointers_.erase(pointerId);
}

void UIEventSystem::Reset() {
    // The ids are copied first because PointerCancel erases from the map, which would break a loop
    // running over it.
    std::vector<int> ids;
    for (auto& [id, s] : pointers_) ids.push_back(id);
    for (int id : ids) PointerCancel(id);
}

}  // namespace Norq
