#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/Template.h"

namespace Norq {

class SlotPlayer;

// Actions a machine offers to its scene-configured win events (level-progress gifts, the chest game,
// the fortune wheel), and the answer to whether a mini-game is on screen, which the win show waits on.
class SlotEvents : public Component {
public:
    // The chest mini-game window.
    Template chestsPrefab;
    // Hooks of the fortune-wheel creator: whether it holds a wheel on screen, and opening one. Until the
    // wheel exists they are empty, and no mini-game is ever on screen.
    std::function<bool()> miniGameOnScreen;
    std::function<void(bool autoStart)> createFortuneWheel;
    bool autoStartMiniGame = true;
    std::string winCoinsSound, bonusSound;

    static SlotEvents* Instance() { return InstanceSlot().get(); }

    bool MiniGameStarted() const { return miniGameOnScreen && miniGameOnScreen(); }

    void AddLevelProgress(float progress);
    void AddLevelProgress_100() { AddLevelProgress(100); }
    void AddLevelProgress_50() { AddLevelProgress(50); }
    void ShowChestMiniGame();
    void ShowFortuneWheel();
    // Offered for scene bindings; the wheel's auto start comes from autoStartMiniGame all the same.
    void ShowFortuneWheel(bool autoStart);
    // The wheel's prize, credited the moment the wheel draws it (in one store write), so that a game
    // stopped while the wheel turns has it already; the balance shows it when the turn ends
    // (FortuneWheelShownHandler), or when the machine goes.
    void FortuneWheelWunHandler(std::int64_t coins, bool isBigWin);
    void FortuneWheelShownHandler(std::int64_t coins, bool isBigWin);

    void Awake() override { InstanceSlot() = this; }
    // Offers ShowFortuneWheel, ShowChestMiniGame, AddLevelProgress_50 and AddLevelProgress_100 to the
    // machine's win events.
    void Start() override;
    void OnDestroy() override;

private:
    std::vector<Connection> actions_;
    // Wheel coins credited but not shown yet.
    std::int64_t unshownWheelCoins_ = 0;
    // The running engine's one SlotEvents.
    static Weak<SlotEvents>& InstanceSlot();
};

}  // namespace Norq
