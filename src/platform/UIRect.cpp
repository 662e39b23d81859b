/*
 * Derives the rectangles and matrices of interface elements from their anchors, pivot, sizeDelta
 * and local transform. FrameOf climbs to the nearest canvas or the root, and ChildFrame then
 * composes one frame per level on the way back down; corners and hit tests start from that result.
 * Nothing is cached here, so a query sees the current state of the parent chain and costs a walk
 * along it.
 */
#include "platform/UIRect.h"

#include <algorithm>
#include <cmath>

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"

namespace Norq {

void UIRect::OnValidate() {
    auto clamp = [](Vector2& v) {
        v.x = Clamp01(v.x);
        v.y = Clamp01(v.y);
    };
    clamp(anchorMin);
    clamp(anchorMax);
    // Runs after the clamping, when anchorMin is final: 0.7 and 0.4 become 0.7 and 0.7, a pinned
    // anchor instead of a negative span.
    anchorMax.x = std::max(anchorMax.x, anchorMin.x);
    anchorMax.y = std::max(anchorMax.y, anchorMin.y);
}

Vector2 UIRect::anchoredPosition() const {
    const Vector3& p = transform().localPosition;
    return {p.x, p.y};
}

void UIRect::SetAnchoredPosition(Vector2 p) {
    transform().localPosition.x = p.x;
    transform().localPosition.y = p.y;
}

void UIRect::Place(Vector2 anchor, Vector2 position, Vector2 size) {
    Place(anchor, position, size, anchor);
}

void UIRect::Place(Vector2 anchor, Vector2 position, Vector2 size, Vector2 newPivot) {
    anchorMin = anchorMax = anchor;
    pivot = newPivot;
    sizeDelta = size;
    SetAnchoredPosition(position);
}

void UIRect::Fill(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // With left 10 and right 30 in a parent 200 wide, sizeDelta.x is -40 and the width 160. The
    // centred pivot moves by (10 - 30) / 2 = -10, so the element spans 10 to 170.
    sizeDelta = {-(left + right), -(bottom + top)};
    SetAnchoredPosition({(left - right) * 0.5f, (bottom - top) * 0.5f});
}

namespace {
// The rectangle of the parent space an element's anchors refer to.
Rect ParentRect(const GameObject* g) {
    const GameObject* p = g->parent();
    // The same stopping rule as in FrameOf, so that rect() and frame() agree on the size.
    if (!p || g->GetComponent<Canvas>()) return UIFrame{}.rect;
    return UIRect::FrameOf(p).rect;
}

Rect OwnRect(const UIRect& r, const Rect& parent) {
    // The pivot is the local origin. In a parent 400 wide, anchors 0.25 and 0.75 with sizeDelta 20
    // give a width of 220, and a pivot of 0.5 puts x at -110.
    const float w = parent.width * (r.anchorMax.x - r.anchorMin.x) + r.sizeDelta.x;
    const float h = parent.height * (r.anchorMax.y - r.anchorMin.y) + r.sizeDelta.y;
    return Rect{-r.pivot.x * w, -r.pivot.y * h, w, h};
}
}  // namespace

Rect UIRect::rect() const {
    return OwnRect(*this, ParentRect(gameObject()));
}

Vector2 UIRect::size() const {
    const Rect r = rect();
    return {r.width, r.height};
}

void UIRect::SetSize(Vector2 s) {
    const Rect parent = ParentRect(gameObject());
    // OwnRect solved for sizeDelta: a width of 300 with anchors 0 and 1 in a parent 400 wide needs
    // -100.
    sizeDelta = {s.x - parent.width * (anchorMax.x - anchorMin.x),
                 s.y - parent.height * (anchorMax.y - anchorMin.y)};
}

UIFrame UIRect::ChildFrame(const UIFrame& parent, const GameObject* child) {
    const Transform& t = child->transform;
    UIFrame f;
    if (const UIRect* r = child->uiRect()) {
        const Rect& pr = parent.rect;
        const Vector2 amin{pr.x + pr.width * r->anchorMin.x, pr.y + pr.height * r->anchorMin.y};
        const Vector2 amax{pr.x + pr.width * r->anchorMax.x, pr.y + pr.height * r->anchorMax.y};
        // The point that localPosition is measured from lies between the two anchors at the
        // pivot's fraction; with equal anchors it is the anchor itself.
        const Vector2 ref{amin.x + (amax.x - amin.x) * r->pivot.x, amin.y + (amax.y - amin.y) * r->pivot.y};
        const Vector3 at{ref.x + t.localPosition.x, ref.y + t.localPosition.y, t.localPosition.z};
        f.toCanvas = parent.toCanvas * Matrix34::TRS(at, t.localRotation, t.localScale);
        f.rect = OwnRect(*r, pr);
    } else {
        // A plain object has no anchors, so its position counts from the parent's local origin,
        // not from a point of the parent's rectangle.
        f.toCanvas = parent.toCanvas * Matrix34::TRS(t.localPosition, t.localRotation, t.localScale);
        f.rect = parent.rect;
    }
    return f;
}

UIFrame UIRect::FrameOf(const GameObject* g) {
    if (!g) return UIFrame{};
    // A canvas fills the screen whatever its own transform says.
    if (g->GetComponent<Canvas>() || !g->parent()) return UIFrame{};
    return ChildFrame(FrameOf(g->parent()), g);
}

UIFrame UIRect::frame() const {
    return FrameOf(gameObject());
}

void UIRect::GetScreenCorners(Vector3 out[4]) const {
    const UIFrame f = frame();
    const Rect& r = f.rect;
    out[0] = f.toCanvas.MultiplyPoint({r.x, r.y, 0});
    out[1] = f.toCanvas.MultiplyPoint({r.x, r.yMax(), 0});
    out[2] = f.toCanvas.MultiplyPoint({r.xMax(), r.yMax(), 0});
    out[3] = f.toCanvas.MultiplyPoint({r.xMax(), r.y, 0});
}

bool UIRect::ScreenToLocal(const UIFrame& frame, Vector2 screen, Vector2& local) {
    // The screen ray is (sx, sy, t); in local space it is a + t*b. Meet the local plane z = 0.
    // An element scaled to nothing (a window before it pops up) covers no point.
    const auto& m = frame.toCanvas.m;
    const float det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                      m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                      m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    // Must come before Inverse, which has no meaning for a flattened matrix. A scale of 0 on a
    // single axis is enough to end here.
    if (std::fabs(det) < 1e-12f) return false;
    const Matrix34 inv = frame.toCanvas.Inverse();
    const Vector3 a = inv.MultiplyPoint({screen.x, screen.y, 0});
    const Vector3 b = inv.MultiplyVector({0, 0, 1});
    if (std::fabs(b.z) < 1e-6f) return false;
    // Solves a.z + t * b.z = 0; the check above keeps a ray parallel to the plane from dividing by
    // almost nothing.
    const float t = -a.z / b.z;
    local = {a.x + b.x * t, a.y + b.y * t};
    return true;
}

bool UIRect::ContainsScreenPoint(Vector2 screen) const {
    const UIFrame f = frame();
    Vector2 local;
    // ScreenToLocal leaves local unset when it fails, so it has to be tested first.
    return ScreenToLocal(f, screen, local) && f.rect.Contains(local);
}

Canvas* UIRect::canvas() const {
    return gameObject()->GetComponentInParent<Canvas>();
}

}  // namespace Norq
