#pragma once
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/UIButton.h"
#include "ui/GuiController.h"

namespace Norq {

// The lobby's menu bar.
class LobbyMenuController : public Component {
public:
    std::vector<Weak<UIButton>> buttons;
    // Puts the player's data back to the defaults (the wallet's reset; bound by the scene builder).
    std::function<void()> resetPlayer;

    static GuiController* MGui() { return GuiController::Instance(); }

    void Start() override;
    void SetControlActivity(bool activity);
    void ResetPlayer();
};

}  // namespace Norq
