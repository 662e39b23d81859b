#pragma once
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/UIEventSystem.h"
#include "platform/UIRect.h"

namespace Norq {

// A value between minValue and maxValue that the player sets by pressing or dragging along the
// slider. fillRect is stretched from the start to the value and handleRect sits at the value, both
// inside their parent's rectangle (the "fill area"), which is also the track the pointer is measured
// against (the slider's own rectangle when neither is set).
class UISlider : public Component, public IPointerDownHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;
    Direction direction = Direction::LeftToRight;
    bool interactable = true;
    Weak<UIRect> fillRect;
    Weak<UIRect> handleRect;

    Event<float> onValueChanged;

    void OnValidate() override;
    void Start() override;
    void LateUpdate() override;

    // Clamps (and rounds with wholeNumbers); raises onValueChanged when the value changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void UpdateVisuals();

private:
    float Clamp(float v) const;
    void SetFromPointer(Vector2 screen);
};

}  // namespace Norq
