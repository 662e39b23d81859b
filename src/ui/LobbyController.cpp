#include "ui/LobbyController.h"

#include "platform/GameObject.h"
#include "services/IAds.h"
#include "ui/SceneLoader.h"
#include "ui/StoreFaultNotice.h"

namespace Norq {

void LobbyController::Start() {
    ++loadsCounter;
    if (showInterstitial && loadsCounter % 6 == 0) IAds::Instance().ShowInter();
    buttons.clear();
    for (UIButton* b : gameObject()->GetComponentsInChildren<UIButton>(true)) buttons.emplace_back(b);
    // The balance on show is not the player's saved one: say so at once instead of showing it quietly.
    StoreFaultNotice::ShowIfFaulty();
}

void LobbyController::SceneLoad(int scene) {
    if (SceneLoader* loader = SceneLoader::Instance()) loader->LoadScene(scene + 1);
}

void LobbyController::SetControlActivity(bool activity) {
    for (auto& b : buttons)
        if (UIButton* button = b.get()) button->SetInteractable(activity);
}

}  // namespace Norq
