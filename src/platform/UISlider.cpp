/*
 * Keeps a number within a range and mirrors it in the anchors of the fill and the handle. Pointer
 * input becomes a fraction of the track and passes through SetNormalizedValue to SetValue, which
 * clamps, updates the visuals and notifies. LateUpdate refreshes the visuals as well, so a value
 * written straight to the field shows up without an event.
 */
#include "platform/UISlider.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"

namespace Norq {

void UISlider::OnValidate() {
    // The bounds are sorted and rounded first because the value is then clamped against them.
    if (maxValue < minValue) std::swap(minValue, maxValue);
    if (wholeNumbers) {
        minValue = std::round(minValue);
        maxValue = std::round(maxValue);
    }
    value = Clamp(value);
}

void UISlider::Start() {
    UpdateVisuals();
}
void UISlider::LateUpdate() {
    UpdateVisuals();
}

float UISlider::Clamp(float v) const {
    // NaN compares false with both bounds and would pass through the clamp.
    if (std::isnan(v)) v = minValue;
    v = std::clamp(v, minValue, std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    return v;
}

void UISlider::SetValue(float v) {
    v = Clamp(v);
    if (v == value) return;
    value = v;
    // Value and visuals are settled before the event, so listeners see the new state.
    UpdateVisuals();
    onValueChanged(value);
}

void UISlider::SetValueWithoutNotify(float v) {
    value = Clamp(v);
    UpdateVisuals();
}

float UISlider::normalizedValue() const {
    if (maxValue <= minValue) return 0;
    return Clamp01((value - minValue) / (maxValue - minValue));
}

void UISlider::SetNormalizedValue(float n) {
    SetValue(minValue + (maxValue - minValue) * Clamp01(n));
}

void UISlider::UpdateVisuals() {
    const float n = normalizedValue();
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    if (UIRect* f = fillRect.get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        float& l = horizontal ? lo.x : lo.y;
        float& h = horizontal ? hi.x : hi.y;
        // A fraction of 0.3 in a reversed direction fills from 0.7 to 1, and the handle below sits
        // at 0.7.
        if (reversed)
            l = 1 - n;
        else
            h = n;
        f->anchorMin = lo;
        f->anchorMax = hi;
    }
    if (UIRect* h = handleRect.get()) {
        const float at = reversed ? 1 - n : n;
        if (horizontal) {
            h->anchorMin = {at, 0};
            h->anchorMax = {at, 1};
        } else {
            h->anchorMin = {0, at};
            h->anchorMax = {1, at};
        }
    }
}

void UISlider::SetFromPointer(Vector2 screen) {
    // Measures against the parent of the fill or handle, since those two move with the value and
    // would shift the scale under the pointer.
    const GameObject* track = gameObject();
    if (UIRect* f = fillRect.get(); f && f->gameObject()->parent())
        track = f->gameObject()->parent();
    else if (UIRect* h = handleRect.get(); h && h->gameObject()->parent())
        track = h->gameObject()->parent();
    const UIFrame frame = UIRect::FrameOf(track);
    Vector2 local;
    if (!UIRect::ScreenToLocal(frame, screen, local)) return;
    const Rect& r = frame.rect;
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const float span = horizontal ? r.width : r.height;
    if (span <= 0) return;
    float n = horizontal ? (local.x - r.x) / span : (local.y - r.y) / span;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) n = 1 - n;
    // A pointer beyond either end of the track is clamped to that end here.
    SetNormalizedValue(n);
}

void UISlider::OnPointerDown(PointerEventData& e) {
    if (!interactable) return;
    e.useDragThreshold = false;
    SetFromPointer(e.position);
}

void UISlider::OnDrag(PointerEventData& e) {
    if (!interactable) return;
    SetFromPointer(e.position);
}

}  // namespace Norq
