/*
 * Holds the live catalogue and turns a click on a product into its effect and a report. Awake
 * claims the shared instance slot, Start wires the records' click events to BuyProductID, and that
 * finds the product, runs its effect and raises the good or the failed event.
 */
#include "rewards/Purchaser.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"

namespace Norq {

namespace {
struct PurchaserInstance {
    Weak<Purchaser> instance;
};
}  // namespace

Weak<Purchaser>& Purchaser::InstanceSlot() {
    return Engine::Current().Service<PurchaserInstance>().instance;
}

void Purchaser::Awake() {
    if (Purchaser* live = InstanceSlot().get(); live && live != this) {
        Destroy(gameObject());
        return;
    }
    InstanceSlot() = this;
}

void Purchaser::OnDestroy() {
    // A duplicate turned away in Awake also ends here and must not clear the live catalogue's
    // slot.
    if (InstanceSlot().Is(this)) InstanceSlot().reset();
}

void Purchaser::Start() {
    if (InstanceSlot().Is(this)) InitializePurchasing();
}

const ShopThingData* Purchaser::GetProductById(const std::string& id) const {
    for (const auto* list : {&consumable, &nonConsumable, &subscriptions})
        for (const ShopThingData& d : *list)
            if (d.kProductID == id) return &d;
    return nullptr;
}

void Purchaser::BuyProductID(const std::string& productId) {
    const ShopThingData* product = GetProductById(productId);
    if (!product) {
        Log::Warning("purchase of an unknown product: " + productId);
        FailedPurchaseEvent(productId, "Unknown product");
        return;
    }
    // Copied: the effect may change the catalogue.
    const ShopThingData bought = *product;
    {
        // The batch ends with this block, before GoodPurchaseEvent, so store writes by listeners
        // are not part of it.
        SettingsBatch batch;
        if (bought.PurchaseEvent) bought.PurchaseEvent();
    }
    Log::Info("purchased: " + productId);
    GoodPurchaseEvent(productId, bought.name);
}

void Purchaser::InitializePurchasing() {
    for (auto* list : {&consumable, &nonConsumable, &subscriptions})
        for (ShopThingData& d : *list) {
            if (d.kProductID.empty()) continue;
            if (!d.clickEvent) d.clickEvent = std::make_shared<Event<>>();
            // Without this, a second call would stack another handler and one click would buy
            // twice.
            d.clickEvent->Clear();
            // Copies of the record share this event and may outlive the catalogue, hence the weak
            // pointer.
            d.clickEvent->AddPermanent([self = Weak<Purchaser>(this), id = d.kProductID] {
                if (self) self->BuyProductID(id);
            });
        }
}

}  // namespace Norq
