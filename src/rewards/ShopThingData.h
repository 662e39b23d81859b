#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/Event.h"

namespace Norq {

// One product of the shop as scene data sets it up.
struct ShopThingData {
    // Shown in the purchase messages.
    std::string name;
    std::string kProductID;
    // The product's effect (usually a coin credit), run when it is bought.
    std::function<void()> PurchaseEvent;
    // The click that buys the product. Copies of a record share it, so a line made from a copy and the
    // catalogue's record answer the same click.
    std::shared_ptr<Event<>> clickEvent = std::make_shared<Event<>>();

    ShopThingData() = default;
    ShopThingData(std::string productName, std::string productID, std::function<void()> effect)
        : name(std::move(productName)), kProductID(std::move(productID)), PurchaseEvent(std::move(effect)) {}
    ShopThingData(const ShopThingData& other) = default;
    ShopThingData& operator=(const ShopThingData& other) = default;
};

}  // namespace Norq
