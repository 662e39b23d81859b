#pragma once
#include <functional>
#include <string>

#include "platform/AdService.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace Norq {

class UIButton;

// The consent screen of a first run: CONSENT or DECLINE (the game runs either way) and a button that
// opens the privacy page. The choice is stored at once and handed to the ad network.
class gpdr : public Component {
public:
    static constexpr const char* ConsentKey = "user_consent";
    static constexpr const char* DoNotSellKey = "do_not_sell";

    Weak<UIButton> privacyPolicy;
    Weak<UIButton> consentButton;
    Weak<UIButton> declineButton;
    std::string privacyPolicyUrl = AdConfig{}.privacyPolicyUrl;
    // Opens a web address outside the game; empty: the address only goes to the log.
    std::function<void(const std::string& url)> openUrl;
    // What follows the choice (the start scene's loading screen); empty: the lobby loads.
    std::function<void()> onChosen;

    // Whether the player has answered already, in this run or an earlier one.
    static bool Answered();

    void Start() override;
    void OnConsent();
    void OnDecline();
    void OpenPrivacyPolicy();

private:
    void Choose(bool consent);
    bool chosen_ = false;
};

}  // namespace Norq
