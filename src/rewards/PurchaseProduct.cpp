#include "rewards/PurchaseProduct.h"

#include <memory>

#include "platform/Log.h"
#include "rewards/Purchaser.h"
#include "services/IAds.h"

namespace Norq {

void PurchaseProduct::PurchaseByID(const std::string& productID) {
    if (!Purchaser::Instance()) return;
    // An ad network may report one reward twice; the product is still bought once.
    auto rewarded = std::make_shared<bool>(false);
    IAds::Instance().ShowReword([productID, rewarded] {
        if (*rewarded) {
            Log::Warning("second reward of one ad ignored: " + productID);
            return;
        }
        *rewarded = true;
        if (Purchaser* p = Purchaser::Instance()) p->BuyProductID(productID);
    });
}

}  // namespace Norq
