#pragma once
#include <cstdint>

namespace Norq {

class SlotPlayer;

// What a player who has never played starts with. The balance buys at least a hundred spins at the
// default bet of the dearest shipped machine (a ways machine plays all its 243 ways at once).
class NewPlayer {
public:
    static constexpr std::int64_t kStartingCoins = 50000;

    // Gives a wallet the new player's balance; a stored balance still wins over it.
    static void Apply(SlotPlayer& player);
};

}  // namespace Norq
