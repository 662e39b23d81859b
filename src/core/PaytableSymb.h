#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Sprite.h"
#include "platform/Template.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"

namespace Norq {

// One row of the generated paytable: a symbol's picture and its five-, four- and three-of-a-kind
// pays.
class PaytableSymb : public Component {
public:
    Weak<UIText> pay5x, pay4x, pay3x;
    Weak<UIImage> image;

    // Makes a row from the template (whose root carries a PaytableSymb) under parent, named after the
    // template and the sprite ("Row(cherry)"); each pay text shows prefix + pay. Null when the
    // template makes no row.
    static PaytableSymb* Create(const Template& prefab, GameObject* parent, const std::string& pay5xS,
                                const std::string& pay4xS, const std::string& pay3xS,
                                const std::string& prefix, const SpritePtr& symbSprite, bool setNativeSize);
};

}  // namespace Norq
