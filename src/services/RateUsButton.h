#pragma once
#include <string>

#include "platform/Component.h"

namespace Norq {

// Opens the game's rating page in the store. The other store's address is kept for a build there.
class RateUsButton : public Component {
public:
    std::string ANDROID_RATE_URL;
    std::string IOS_RATE_URL;

    // Joins the click of the button on the same object, when there is one.
    void Start() override;
    void Click();
};

}  // namespace Norq
