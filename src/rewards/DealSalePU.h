#pragma once
#include <string>

#include "platform/Object.h"
#include "platform/UIButton.h"
#include "platform/UIText.h"
#include "ui/PopUpsController.h"

namespace Norq {

// The deal's window: the offer's pack with its countdown; the buy button only while the offer is on.
class DealSalePU : public PopUpsController {
public:
    Weak<UIButton> thingBuyButton;
    Weak<UIText> dealTimeText;
    // Optional: says whether the time shown is the offer's, or that the offer is over for now.
    Weak<UIText> stateText;
    std::string onText = "TIME LEFT";
    std::string offText = "THE DEAL IS BACK SOON";

    void RefreshWindow() override;
    // For scene wiring: the offer is on again.
    void DealSaleStartHandler();

private:
    void ShowOffer(bool on);
    bool listening_ = false;
};

}  // namespace Norq
