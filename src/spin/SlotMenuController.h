#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace Norq {

class SlotController;
class UIButton;

// The machine's menu: back to the lobby, quit, and the menu's buttons, which the controls lock while
// the reels turn.
class SlotMenuController : public Component {
public:
    Weak<SlotController> slot;
    std::vector<Weak<UIButton>> buttons;

    static constexpr int kLobbyScene = 1;

    bool ControlActivity() const { return controlActivity_; }
    // Applies to the buttons collected at start; a call before start is applied then.
    virtual void SetControlActivity(bool activity);
    void Lobby_Click();
    void Quit();
    static std::string GetMoneyName(int count) { return count < 2 ? "coin" : "coins"; }

    void Start() override;

private:
    bool controlActivity_ = true;
};

}  // namespace Norq
