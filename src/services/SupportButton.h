#pragma once
#include <string>

#include "platform/Component.h"

namespace Norq {

// Opens the support page.
class SupportButton : public Component {
public:
    std::string SUPPORT_URL;

    // Joins the click of the button on the same object, when there is one.
    void Start() override;
    void Click();
};

}  // namespace Norq
