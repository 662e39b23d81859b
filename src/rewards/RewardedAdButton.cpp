#include "rewards/RewardedAdButton.h"

#include "rewards/PurchaseProduct.h"
#include "services/IAds.h"

namespace Norq {

void RewardedAdButton::Start() {
    // Asks for an ad as soon as the button is seen, so that it may be ready by the press. The request
    // grants nothing.
    if (!IAds::Instance().isRewardReady()) IAds::Instance().ShowReword([] {});
    Refresh();
}

void RewardedAdButton::Update() {
    Refresh();
}

void RewardedAdButton::Refresh() {
    loading_ = !IAds::Instance().isRewardReady();
    if (UIText* t = label.get()) {
        const std::string& want = loading_ ? loadingText : readyText;
        if (t->text != want) t->SetText(want);
    }
}

void RewardedAdButton::Press() {
    PurchaseProduct::PurchaseByID(productID);
    Refresh();
}

}  // namespace Norq
