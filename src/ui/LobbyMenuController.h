#pragma once
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/UIButton.h"
#include "progression/SlotPlayer.h"
#include "ui/GuiController.h"

namespace Norq {

// The lobby's menu bar.
class LobbyMenuController : public Component {
public:
    std::vector<Weak<UIButton>> buttons;
    // Replaces the reset of the wallet when set (a game that resets more than the wallet).
    std::function<void()> resetPlayer;

    static SlotPlayer* MPlayer() { return SlotPlayer::Instance(); }
    static GuiController* MGui() { return GuiController::Instance(); }

    void Start() override;
    void SetControlActivity(bool activity);
    void ResetPlayer();
};

}  // namespace Norq
