#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Sprite.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "ui/SoundMaster.h"

namespace Norq {

// A button that switches the effects or the music on and off and shows which it is.
class GUIMusicSoundButtonBehavior : public Component {
public:
    Weak<UIImage> iconOnOff;
    Weak<UIText> textOnOff;
    SpritePtr buttonSpriteOn;
    SpritePtr buttonSpriteOff;
    SpritePtr iconSpriteOn;
    SpritePtr iconSpriteOff;
    std::string textOn = "ON";
    std::string textOff = "OFF";
    SoundMusic soundOrMusic = SoundMusic::Sound;

    void Start() override;
    void OnDestroy() override;

    void Button_Click();
    // Shows the state of the chosen switch (on a change of either switch), or the given one.
    void Refresh();
    void Refresh(bool on);

private:
    Routine WaitForManager();
    Weak<UIButton> button_;
    Weak<SoundMaster> subscribed_;
};

}  // namespace Norq
