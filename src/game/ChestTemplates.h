#pragma once
#include <functional>

#include "platform/GameObject.h"
#include "platform/Template.h"

namespace Norq {

// The chest mini-game's window: four chests, one of which the player opens for its coins.
class ChestTemplates {
public:
    static constexpr const char* kChestMiniGame = "ChestMiniGame";
    static constexpr int kChests = 4;
    // Prizes beside a new player's 50,000 coins and bets of a few hundred: a few spins' worth, now
    // and then a couple of dozen.
    static constexpr int kMinCoins = 100;
    static constexpr int kMaxCoins = 1000;

    // Sets the prize range for one opening of the window, read when it opens.
    using PrizeRange = std::function<void(int& minCoins, int& maxCoins)>;

    // The window as a machine's win events open it (the machine's chestsPrefab). Without a range the
    // prizes are kMinCoins to kMaxCoins.
    static Template ChestMiniGame(PrizeRange range = {});
    // Puts on the parent what reopens, once the scene's windows are up, a chest game that the game
    // stopped before its pick (the lobby has it, so the chests come back at the next start).
    static void ResumeWaitingGame(GameObject* parent);
};

}  // namespace Norq
