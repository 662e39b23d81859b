#include "ui/ShowGuiPopUp.h"

namespace Norq {

GuiController* ShowGuiPopUp::FindGui() {
    if (!mGui) mGui = Weak<GuiController>(GuiController::Instance());
    return mGui.get();
}

void ShowGuiPopUp::ShowPopUp(const Template& popUpsController) {
    if (GuiController* gui = FindGui()) gui->ShowPopUp(popUpsController);
}

}  // namespace Norq
