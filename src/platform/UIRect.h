#pragma once
#include "platform/Component.h"
#include "platform/Math3D.h"
#include "platform/Screen.h"
#include "platform/Transform.h"

namespace Norq {

class Canvas;
class GameObject;

// An axis-aligned rectangle: x, y of the bottom left corner, and its size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

// Where an element's space sits: a map from its local units to canvas (screen) points, and its
// rectangle in local units.
struct UIFrame {
    Matrix34 toCanvas;
    // A canvas covers the whole logical screen, whatever its shape.
    Rect rect{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
};

// Layout of an interface element inside its parent's rectangle, in logical pixels with y up.
// The anchors are fractions of the parent's rectangle (0,0 = bottom left, 1,1 = top right); equal
// anchors pin the element to a point, split anchors stretch it with the parent. The pivot is the
// point of the element (fractions of its size) that the position refers to and that it turns and
// scales about.
//
// The anchored position is the object's transform.localPosition (x, y): the offset of the pivot from
// the anchor point. So tweens that move, turn or scale the transform move, turn or scale the
// element and everything inside it. A plain object between elements passes its parent's rectangle
// on and applies its own transform.
class UIRect : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    // The size minus the anchors' span: with pinned anchors simply the size.
    Vector2 sizeDelta{100, 100};

    void OnValidate() override;

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    // Pins the element at a point of the parent (fractions) with a size, the pivot at that point
    // unless given.
    void Place(Vector2 anchor, Vector2 position, Vector2 size);
    void Place(Vector2 anchor, Vector2 position, Vector2 size, Vector2 newPivot);
    // Stretches the element over the parent, inset by the given pixels on each side.
    void Fill(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The rectangle in the element's own units (relative to its pivot).
    Rect rect() const;
    Vector2 size() const;
    void SetSize(Vector2 size);
    UIFrame frame() const;
    // Corners in screen points: bottom left, top left, top right, bottom right.
    void GetScreenCorners(Vector3 out[4]) const;
    // Whether a screen point falls on the element as drawn (through turns and scales).
    bool ContainsScreenPoint(Vector2 screen) const;
    // The canvas the element is drawn on, or null.
    Canvas* canvas() const;

    // The frame of any object of an interface tree (a canvas, an element or a plain object).
    static UIFrame FrameOf(const GameObject* object);
    // The frame of a child placed in the given parent frame.
    static UIFrame ChildFrame(const UIFrame& parent, const GameObject* child);
    // Solves where a screen point meets the plane of a frame; false when seen edge-on.
    static bool ScreenToLocal(const UIFrame& frame, Vector2 screen, Vector2& local);
};

}  // namespace Norq
