#include "rewards/NoMoneyPU.h"

#include "platform/GameObject.h"
#include "rewards/Purchaser.h"

namespace Norq {

void NoMoneyPU::RefreshWindow() {
    if (message) message->SetText(kMessage);
    if (UIButton* b = lowerBetButton.get()) b->gameObject()->SetActive(static_cast<bool>(lowerBet));
    if (Purchaser* p = Purchaser::Instance(); p && !listening_) {
        listening_ = true;
        // The coins are in: the player can spin again, and the purchase's own window confirms it.
        Listen(p->GoodPurchaseEvent, [this](const std::string&, const std::string&) {
            if (!close) CloseWindow();
        });
    }
    PopUpsController::RefreshWindow();
}

void NoMoneyPU::LowerBet_Click() {
    if (close) return;
    if (lowerBet) lowerBet();
    CloseWindow();
}

}  // namespace Norq
