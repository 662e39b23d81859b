#pragma once
#include <string>

#include "platform/Template.h"

namespace Norq {

class GameObject;

// The web addresses of the promotion, the store and the support pages. All empty by default: a
// scene with an empty address makes no request and opens nothing.
struct PromoSettings {
    // The cross-promotion banner's picture and the text file that holds its link.
    std::string promoImageUrl;
    std::string promoLinkTxtUrl;
    // The more-apps description (JSON).
    std::string moreAppsJsonUrl;
    // The store's app-details address; a package identifier is appended, encoded.
    std::string storePageUrl;
    // The game's own rating pages and its support page.
    std::string rateUrl;
    std::string iosRateUrl;
    std::string supportUrl;
    // The game's own store identifier (its rating page when rateUrl is empty).
    std::string package = "com.norq.slots";

    // Every address on one server: base + "/promo.svg", "/promo-link.txt", "/moreapps.json",
    // "/details?id=", "/support.html"; the rating page is the game's own details page there.
    static PromoSettings FromBase(const std::string& base);
    // The game's rating page: rateUrl, or its details page in the store when only that is set.
    std::string RatePage() const;
};

// The lobby's promotion: the bobbing cross-promotion banner in the bottom-right corner, the more-apps
// panel over the lobby, the store's review prompt; and the about window.
class PromoTemplates {
public:
    static constexpr const char* kAbout = "About";
    static constexpr const char* kGameName = "Norq Slots";

    // Returns the banner, whose place follows the lobby's layout.
    static GameObject* AddToLobby(const PromoSettings& settings);
    static GameObject* Banner(GameObject* canvas, const PromoSettings& settings);
    static GameObject* MoreAppsPanel(GameObject* canvas, const PromoSettings& settings);
    static Template AboutWindow();
    static std::string Version();
};

}  // namespace Norq
