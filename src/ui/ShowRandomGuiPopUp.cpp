#include "ui/ShowRandomGuiPopUp.h"

#include "util/CollectionExtension.h"
#include "platform/Engine.h"

namespace Norq {

namespace {
struct CachedGui {
    Weak<GuiController> gui;
};
}  // namespace

// Found once per engine run and kept while it lives.
Weak<GuiController>& ShowRandomGuiPopUp::mGui() {
    return Engine::Current().Service<CachedGui>().gui;
}

void ShowRandomGuiPopUp::ShowRandomPopUp() {
    if (!mGui()) mGui() = Weak<GuiController>(GuiController::Instance());
    GuiController* gui = mGui().get();
    if (!gui || popUps.empty()) return;
    gui->ShowPopUp(CollectionExtension::GetRandomPos(popUps));
}

}  // namespace Norq
