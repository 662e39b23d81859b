#pragma once
#include "platform/Component.h"
#include "platform/Sprite.h"

namespace Norq {

class UIButton;

// The pictures a button had before ButtonExtensions first showed it held, so that releasing it can
// put them back.
class SourceButtonImages : public Component {
public:
    SpritePtr normalSprite;
    SpritePtr pressedSprite;
};

// Shows an interface button as held or released without touching it (a switch that stays down while
// its mode is on). Touching a button shown held shows it released, as a real switch would.
class ButtonExtensions {
public:
    // Null for a missing button.
    static SourceButtonImages* CasheSourceImages(UIButton* b);
    static void SetPressed(UIButton* b);
    static void Release(UIButton* b);
};

}  // namespace Norq
