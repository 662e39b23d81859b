#include "ui/LobbyMenuController.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace Norq {

void LobbyMenuController::Start() {
    buttons.clear();
    for (UIButton* b : gameObject()->GetComponentsInChildren<UIButton>(true)) buttons.emplace_back(b);
}

void LobbyMenuController::SetControlActivity(bool activity) {
    for (auto& b : buttons)
        if (UIButton* button = b.get()) button->SetInteractable(activity);
}

void LobbyMenuController::ResetPlayer() {
    if (resetPlayer)
        resetPlayer();
    else
        Log::Warning("LobbyMenuController: no player to reset");
}

}  // namespace Norq
