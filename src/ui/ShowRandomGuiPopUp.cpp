#include "ui/ShowRandomGuiPopUp.h"

#include "util/CollectionExtension.h"

namespace Norq {

void ShowRandomGuiPopUp::ShowRandomPopUp() {
    if (!mGui) mGui = Weak<GuiController>(GuiController::Instance());
    GuiController* gui = mGui.get();
    if (!gui || popUps.empty()) return;
    gui->ShowPopUp(CollectionExtension::GetRandomPos(popUps));
}

}  // namespace Norq
