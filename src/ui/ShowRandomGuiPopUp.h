#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Template.h"
#include "ui/GuiController.h"

namespace Norq {

// Opens one of its windows, picked at random, from a button.
class ShowRandomGuiPopUp : public Component {
public:
    static Weak<GuiController>& mGui();
    std::vector<Template> popUps;

    void ShowRandomPopUp();
};

}  // namespace Norq
