#include "rewards/ShopThingHelper.h"

#include "platform/GameObject.h"

namespace Norq {

ShopThingHelper* ShopThingHelper::Create(const Template& prefab, GameObject* parent,
                                         const ShopThingData& data) {
    GameObject* g = prefab.Instantiate(parent);
    if (!g) return nullptr;
    g->transform.localScale = Vector3::one();
    auto* helper = g->GetComponent<ShopThingHelper>();
    if (!helper) return nullptr;
    if (UIButton* b = helper->thingBuyButton.get()) {
        b->onClick.Clear();
        // The click event is the record's: whatever the catalogue wires to it runs on the press.
        b->onClick.AddPermanent([click = data.clickEvent] {
            if (click) (*click)();
        });
    }
    return helper;
}

}  // namespace Norq
