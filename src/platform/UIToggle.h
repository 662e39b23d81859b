#pragma once
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Sprite.h"
#include "platform/UIEventSystem.h"
#include "platform/UIImage.h"

namespace Norq {

// An on/off switch: a click flips isOn and raises onValueChanged. `graphic` (a check mark) shows
// only while on; onSprite/offSprite, when set, are shown on the target image (as its override).
class UIToggle : public Component, public IPointerClickHandler {
public:
    bool isOn = false;
    bool interactable = true;
    Weak<UIGraphic> graphic;
    Weak<UIImage> targetGraphic;  // the image on the same object unless set
    SpritePtr onSprite;
    SpritePtr offSprite;
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.7f};

    Event<bool> onValueChanged;

    void Awake() override;
    void LateUpdate() override;

    // Sets the state; raises onValueChanged only when it changed and notify is on.
    void SetIsOn(bool value, bool notify = true);
    void SetInteractable(bool value);
    void OnPointerClick(PointerEventData& e) override;
    void ApplyState();
};

}  // namespace Norq
