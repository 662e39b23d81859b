#pragma once
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Template.h"
#include "platform/UIButton.h"
#include "rewards/ShopThingData.h"

namespace Norq {

class GameObject;

// A line of the shop: its button buys the line's product.
class ShopThingHelper : public Component {
public:
    Weak<UIButton> thingBuyButton;

    // A copy of the template under parent at scale 1, its button answering only data's click.
    static ShopThingHelper* Create(const Template& prefab, GameObject* parent, const ShopThingData& data);
};

}  // namespace Norq
