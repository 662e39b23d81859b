#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Norq {

// One entry of a reward list (a day of the daily reward): the coins it pays.
struct GameReward {
    std::int64_t coins = 0;
    // Reactions scene data may bind to the reward; the game raises none of them itself.
    std::vector<std::function<void()>> ApplyRewardEvent;

    std::string ToString() const { return std::to_string(coins); }
};

}  // namespace Norq
