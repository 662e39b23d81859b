/*
 * Gathers the menu's buttons in Start for SetControlActivity to switch together, and resets the
 * player on request. Without a resetPlayer callback or a SlotPlayer, the reset does nothing.
 */
#include "ui/LobbyMenuController.h"

#include "platform/GameObject.h"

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
    else if (SlotPlayer* player = MPlayer())
        player->SetDefaultData();
}

}  // namespace Norq
