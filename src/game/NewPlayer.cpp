/*
 * Overwrites a wallet's default coin count with the fixed starting balance.
 */
#include "game/NewPlayer.h"

#include "progression/SlotPlayer.h"

namespace Norq {

void NewPlayer::Apply(SlotPlayer& player) {
    player.defCoinsCount = kStartingCoins;
}

}  // namespace Norq
