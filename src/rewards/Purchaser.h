#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "rewards/ShopThingData.h"

namespace Norq {

// The shop's catalogue and its purchases. No payment service stands behind it: a product that is
// bought runs its effect at once.
class Purchaser : public Component {
public:
    std::vector<ShopThingData> consumable;
    std::vector<ShopThingData> nonConsumable;
    std::vector<ShopThingData> subscriptions;
    // (product id, product name)
    Event<std::string, std::string> GoodPurchaseEvent;
    // (product id, product name or "Unknown product")
    Event<std::string, std::string> FailedPurchaseEvent;

    static Purchaser* Instance() { return InstanceSlot().get(); }

    // The first record with exactly this id, in consumable, then nonConsumable, then subscriptions.
    const ShopThingData* GetProductById(const std::string& id) const;
    // Runs the product's effect and reports the purchase; an unknown id is reported as failed. The
    // effect's store writes land in one commit.
    void BuyProductID(const std::string& productId);
    // Points every record's click at its own purchase.
    void InitializePurchasing();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // The shop's buttons and messages look for the catalogue when they start.
    int StartOrder() const override { return -60; }

private:
    static Weak<Purchaser>& InstanceSlot();
};

}  // namespace Norq
