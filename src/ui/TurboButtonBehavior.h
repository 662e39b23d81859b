#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Sprite.h"
#include "platform/UIButton.h"
#include "platform/UIText.h"

namespace Norq {

// The TURBO switch of the settings window: a click flips the setting, and the button shows whether it
// is on (picture and label), also when it changes elsewhere.
class TurboButtonBehavior : public Component {
public:
    Weak<UIText> textOnOff;
    SpritePtr buttonSpriteOn;
    SpritePtr buttonSpriteOff;
    std::string textOn = "ON";
    std::string textOff = "OFF";

    void Start() override;
    void OnDestroy() override;

    void Button_Click();
    void Refresh();

private:
    Weak<UIButton> button_;
};

}  // namespace Norq
