#pragma once
#include "platform/Template.h"

namespace Norq {

// The chest mini-game's window: four chests, one of which the player opens for its coins.
class ChestTemplates {
public:
    static constexpr const char* kChestMiniGame = "ChestMiniGame";
    static constexpr int kChests = 4;
    // Prizes for a game that starts with 500 coins: a small gift, now and then a handsome one.
    static constexpr int kMinCoins = 50;
    static constexpr int kMaxCoins = 500;

    // The window as a machine's win events open it (the machine's chestsPrefab).
    static Template ChestMiniGame();
};

}  // namespace Norq
