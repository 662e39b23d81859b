#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/Sprite.h"
#include "platform/UIEventSystem.h"

namespace Norq {

class UIImage;
class UIText;

// An on/off button that shows its state with two pictures and, optionally, two captions. It flips on
// the press itself, so that it answers at once.
class ToggleButton : public Component, public IPointerDownHandler {
public:
    SpritePtr onSprite;
    SpritePtr offSprite;
    Weak<UIText> onOffText;
    std::string onText = "ON";
    std::string offText = "OFF";
    Event<> clickEvent;
    bool isOn = false;
    Weak<UIImage> image;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool on);
    // Shows the state without raising clickEvent (for a state read from the settings).
    void SetOnWithoutNotify(bool on) { SetIsOn(on); }

    void Start() override { Refresh(); }
    void OnPointerDown(PointerEventData& e) override;
    void Refresh();
};

}  // namespace Norq
