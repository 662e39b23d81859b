#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Object.h"
#include "rewards/ChestBehavior.h"
#include "ui/CoinProcAnim.h"
#include "ui/PopUpsController.h"

namespace Norq {

class GuiController;
class SlotPlayer;

// The chest mini-game: a row of chests pops up, the player taps one, its prize (drawn when the window
// opened) is credited at once, the chest bursts open and the window closes two seconds after the tap.
// Only one chest can be taken.
class ChestMiniGamePU : public PopUpsController {
public:
    // Swallows every touch while active: while the chests pop up and after the pick.
    Weak<GameObject> touchBlocker;
    // The one fountain all chests share.
    Weak<CoinProcAnim> coinsFountain;
    int minCoinsInChest = 0;
    int maxCoinsInChest = 0;
    std::vector<Weak<ChestBehavior>> chests;
    // Where the drawn prizes wait until a chest is picked: a game stopped before the pick comes back
    // with the same chests (HasWaitingGame), and one that was picked is gone with the credit.
    std::string saveKey = "chest_minigame_prizes";

    static constexpr float kPopUpStep = 0.35f;
    static constexpr float kCloseDelay = 2.0f;

    static SlotPlayer* MPlayer();
    static GuiController* MGui() { return PopUpsController::MGui(); }

    bool Picked() const { return *picked_; }
    // Whether a chest game was left without a pick when the game stopped.
    static bool HasWaitingGame(const std::string& key = "chest_minigame_prizes");

    void RefreshWindow() override;
    void OnValidate() override;

private:
    void Pick(ChestBehavior* chest);
    void SetBlocker(bool active);
    std::vector<std::int64_t> DrawPrizes(std::size_t count);

    std::shared_ptr<bool> picked_ = std::make_shared<bool>(false);
};

}  // namespace Norq
