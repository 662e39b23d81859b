#pragma once
#include <map>
#include <vector>

#include "platform/Math3D.h"
#include "platform/Object.h"

namespace Norq {

class Canvas;
class GameObject;
class UIGraphic;

// The state of one pointer (the mouse, or one finger) as the interface handlers see it.
// Positions are screen points (logical pixels, y up).
struct PointerEventData {
    int pointerId = -1;
    Vector2 position;
    Vector2 delta;  // movement since the previous event of this pointer
    Vector2 pressPosition;
    Weak<GameObject> pointerEnter;     // the topmost element under the pointer
    Weak<GameObject> pointerPress;     // the element that took the press
    Weak<GameObject> rawPointerPress;  // the topmost element under the press
    Weak<GameObject> pointerDrag;      // the element that takes drags of this press
    bool pressed = false;
    bool dragging = false;
    bool eligibleForClick = false;
    // A handler may clear this in OnPointerDown to get drags from the first movement (sliders).
    bool useDragThreshold = true;
};

// Pointer callbacks of interface elements. A component implements the ones it wants; the event
// system calls them on every enabled component of the object that takes the event. An event goes
// to the topmost element under the pointer, or the nearest of its parents that handles it.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
// Goes to the element that took the press, wherever the pointer is released.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
// Only when the press is released over the element that took it.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
// The element under the pointer when a drag is released.
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& e) = 0;
};

// An interface element under a screen point.
struct UIRaycastResult {
    GameObject* gameObject = nullptr;
    UIGraphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    // Distance in front of the main camera (0 on overlay canvases), and the point in the world there.
    float distance = 0;
    Vector3 worldPosition;
};

// Turns pointer movements into the interface callbacks above. The input system feeds it; tests can
// feed it directly. The mouse hovers (enter/exit as it moves); a finger enters on press and exits on
// release. Drags start once the pointer moved dragThreshold pixels from where it was pressed.
class UIEventSystem {
public:
    static constexpr int kMousePointerId = -1;

    float dragThreshold = 10;
    bool enabled = true;

    UIEventSystem();
    ~UIEventSystem();
    UIEventSystem(const UIEventSystem&) = delete;
    UIEventSystem& operator=(const UIEventSystem&) = delete;

    // Every element that takes pointer input under the screen point, topmost first.
    static std::vector<UIRaycastResult> RaycastAll(Vector2 screenPoint);
    static bool IsPointOverUI(Vector2 screenPoint);
    // Whether the given pointer is over an interface element now.
    bool IsPointerOverUI(int pointerId = kMousePointerId) const;

    void PointerDown(int pointerId, Vector2 position);
    void PointerMove(int pointerId, Vector2 position);
    void PointerUp(int pointerId, Vector2 position);
    // A pointer that went away without a release (a cancelled touch, a lost window): ends its press
    // without a click.
    void PointerCancel(int pointerId);
    void Reset();

    const PointerEventData* Pointer(int pointerId) const;

private:
    struct PointerState {
        PointerEventData data;
        std::vector<Weak<GameObject>> hovered;  // the enter target and its parents that got OnPointerEnter
    };

    PointerState& State(int pointerId);
    void UpdateHover(PointerState& s, GameObject* target);
    void EndPress(PointerState& s, GameObject* current, bool allowClick);
    static GameObject* Topmost(Vector2 screenPoint);

    std::map<int, PointerState> pointers_;
};

}  // namespace Norq
