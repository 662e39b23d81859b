/*
 * Counts each entry to the lobby and gathers its buttons, which SetControlActivity later switches
 * together. That list is taken once in Start, so buttons added afterwards are not reached;
 * destroyed ones are skipped.
 */
#include "ui/LobbyController.h"

#include "platform/GameObject.h"
#include "services/IAds.h"
#include "ui/SceneLoader.h"

namespace Norq {

void LobbyController::Start() {
    ++loadsCounter;
    if (showInterstitial && loadsCounter % 6 == 0) IAds::Instance().ShowInter();
    buttons.clear();
    for (UIButton* b : gameObject()->GetComponentsInChildren<UIButton>(true)) buttons.emplace_back(b);
}

void LobbyController::SceneLoad(int scene) {
    if (SceneLoader* loader = SceneLoader::Instance()) loader->LoadScene(scene + 1);
}

void LobbyController::SetControlActivity(bool activity) {
    for (auto& b : buttons)
        if (UIButton* button = b.get()) button->SetInteractable(activity);
}

}  // namespace Norq
