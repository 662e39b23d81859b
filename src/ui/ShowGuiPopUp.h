#pragma once
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Template.h"
#include "ui/GuiController.h"

namespace Norq {

// Opens a window from a button.
class ShowGuiPopUp : public Component {
public:
    // The scene's window manager, found once and kept while it lives.
    static Weak<GuiController>& mGui();

    void ShowPopUp(const Template& popUpsController);
    static GuiController* FindGui();
};

}  // namespace Norq
