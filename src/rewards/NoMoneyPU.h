#pragma once
#include <functional>

#include "platform/Object.h"
#include "platform/UIButton.h"
#include "platform/UIText.h"
#include "ui/PopUpsController.h"

namespace Norq {

class RewardedAdButton;

// "You have no money." with the ways on: coins for a rewarded ad and, when the balance covers a
// smaller bet, that bet. The window closes once either has been taken.
class NoMoneyPU : public PopUpsController {
public:
    static constexpr const char* kMessage = "You have no money.";

    Weak<UIText> message;
    Weak<RewardedAdButton> watchAd;
    Weak<UIButton> lowerBetButton;
    // Lowers the machine's bet; empty when even its smallest bet is not covered (the button hides).
    std::function<void()> lowerBet;

    void RefreshWindow() override;
    // Bound to the lower bet button.
    void LowerBet_Click();

private:
    bool listening_ = false;
};

}  // namespace Norq
