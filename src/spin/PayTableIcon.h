#pragma once
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Sprite.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"

namespace Norq {

// One symbol of a hand-made paytable page: its picture and the texts of its 3-, 4- and 5-of-a-kind
// pays, which the page's scene data fills.
class PayTableIcon : public Component {
public:
    Weak<UIImage> iconImage;
    Weak<UIText> iconText_3;
    Weak<UIText> iconText_4;
    Weak<UIText> iconText_5;
    int iconId = 0;

    // Sets the picture and the id; the pays stay as the page shows them.
    void Init(const SpritePtr& iconSprite, int iconId, int iconCost_3, int iconCost_4, int iconCost_5);
};

}  // namespace Norq
