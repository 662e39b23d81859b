#pragma once
#include <string>

#include "platform/Component.h"

namespace Norq {

// Opens any configured page.
class OpenURLButton : public Component {
public:
    std::string URL;

    // Joins the click of the button on the same object, when there is one.
    void Start() override;
    void Click();
};

}  // namespace Norq
