#pragma once
#include <string>

#include "platform/Component.h"

namespace Norq {

// What the shop's buttons call: the product is bought once the player has watched a rewarded ad.
class PurchaseProduct : public Component {
public:
    // Asks for a rewarded ad; its reward buys productID, once, however often the ad reports it.
    // Without a ready ad nothing is bought and the ad service loads one.
    static void PurchaseByID(const std::string& productID);
};

}  // namespace Norq
