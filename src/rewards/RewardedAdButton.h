#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/UIButton.h"
#include "platform/UIText.h"

namespace Norq {

// A shop button paid for with a rewarded ad. While no ad is ready it says so and one is loaded,
// rather than a press doing nothing that the player can see.
class RewardedAdButton : public Component {
public:
    Weak<UIButton> button;
    Weak<UIText> label;
    std::string productID;
    std::string readyText = "WATCH AD";
    std::string loadingText = "LOADING AD...";

    bool ShowsLoading() const { return loading_; }
    // Bound to the button.
    void Press();

    void Start() override;
    void Update() override;

private:
    void Refresh();
    bool loading_ = false;
};

}  // namespace Norq
