#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/EngineSlot.h"
#include "platform/Object.h"
#include "platform/UIButton.h"

namespace Norq {

// The lobby: its machine buttons load the machines (value k loads scene number k + 1), and every
// 6th count of its entries (from 1, so first on the 5th entry) asks for an interstitial.
class LobbyController : public Component {
public:
    bool showInterstitial = true;
    std::vector<Weak<UIButton>> buttons;
    // Counts for the whole run (of the running engine); not stored.
    struct LoadsCounterTag;
    static constexpr EngineSlot<LoadsCounterTag, int, 1> loadsCounter{};

    void Start() override;
    void SceneLoad(int scene);
    void SetControlActivity(bool activity);
};

}  // namespace Norq
