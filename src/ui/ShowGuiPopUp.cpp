#include "ui/ShowGuiPopUp.h"

#include "platform/Engine.h"

namespace Norq {

namespace {
struct CachedGui {
    Weak<GuiController> gui;
};
}  // namespace

// Found once per engine run and kept while it lives.
Weak<GuiController>& ShowGuiPopUp::mGui() {
    return Engine::Current().Service<CachedGui>().gui;
}

GuiController* ShowGuiPopUp::FindGui() {
    if (!mGui()) mGui() = Weak<GuiController>(GuiController::Instance());
    return mGui().get();
}

void ShowGuiPopUp::ShowPopUp(const Template& popUpsController) {
    if (GuiController* gui = FindGui()) gui->ShowPopUp(popUpsController);
}

}  // namespace Norq
