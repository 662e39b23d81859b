#pragma once
#include <array>
#include <cstdint>

#include "platform/Template.h"

namespace Norq {

class DailyRewardController;
class GameObject;

// The daily reward of the lobby: its row of seven days and the window that shows it.
class DailyRewardTemplates {
public:
    static constexpr const char* kDailyReward = "DailyReward";
    // The coins of the days in a row. A new player starts with 50,000 coins and a spin of the shipped
    // machines costs from a few tens of coins to 243: the first day pays a few spins, the seventh a
    // long session.
    static constexpr std::array<std::int64_t, 7> kDayCoins{1000, 1500, 2000, 3000, 4000, 6000, 10000};

    // The window: the title, the row of days (taken ones ticked and faded, today's highlighted with
    // its GET button) and COLLECT.
    static Template Window();
    // The controller with the row and the opener that shows the window when a reward waits; a first
    // visit gets the first day at once.
    static DailyRewardController* AddToLobby();
};

}  // namespace Norq
