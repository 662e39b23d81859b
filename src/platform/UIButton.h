#pragma once
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Sprite.h"
#include "platform/UIEventSystem.h"
#include "platform/UIImage.h"

namespace Norq {

// A pressable interface element. onClick is raised when a press is released over the button; a
// release elsewhere raises onPointerUp but no click. While not interactable it raises nothing and
// shows disabledSprite / disabledColor. The look goes to targetGraphic (the image on the same object
// unless set) as its override sprite and tint, so the image's own sprite stays the designer's: it is
// the normal look unless normalSprite is set; pressedSprite shows while held over the button, or the
// pressedColor tint without one.
// Other components on the object (a long-press watcher, a click sound) can implement the pointer
// handlers themselves or join these events.
// A button inside something that scrolls (a carousel of tiles) gives a drag up to the nearest parent
// that takes drags, as soon as the pointer moved past the event system's drag threshold: the press
// then ends without a click (onPointerUp is raised at once), and the parent sees the whole drag from
// its start. A tap still clicks.
class UIButton : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IDragHandler {
public:
    bool interactable = true;
    Weak<UIImage> targetGraphic;
    SpritePtr normalSprite;
    SpritePtr pressedSprite;
    SpritePtr disabledSprite;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.7f};

    Event<> onClick;
    Event<const PointerEventData&> onPointerDown;
    Event<const PointerEventData&> onPointerUp;
    Event<const PointerEventData&> onPointerEnter;
    Event<const PointerEventData&> onPointerExit;
    Event<const PointerEventData&> onDrag;

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

    void SetInteractable(bool value);
    bool IsInteractable() const;
    // Held down with the pointer still over it.
    bool isPressed() const { return held_ && over_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

    // Shows the current state on the target graphic.
    void ApplyState();

private:
    // Hands the drag to the nearest parent that takes drags; false when there is none.
    bool PassDragToParent(PointerEventData& e);

    bool held_ = false;
    bool over_ = false;
};

}  // namespace Norq
