#pragma once
#include <string>

#include "platform/GameObject.h"
#include "platform/Template.h"

namespace Norq {

class AchievementsGUIController;

// The game's achievements and their window.
//   100 spins             2,000 coins
//   25 winning spins      1,500 coins
//   10,000 coins won      2,500 coins
//   7 days in a row       5,000 coins
// beside a new player's 50,000 coins and bets of a few hundred.
// Each kind keeps one stored count, so the game has one goal of each kind.
class AchievementTemplates {
public:
    static constexpr const char* kAchievements = "Achievements";

    // The achievements with their controller, on an object that stays for the whole run: they count
    // in every machine and the lobby's window and flag read them.
    static GameObject* MakeAchievements();
    // The window: a line per achievement with its count, its reward and a GET button once reached.
    static Template AchievementsWindow();
    // A line: the goal's title and what it asks.
    static Template Line(const std::string& title, const std::string& goal);
    // The flag on a button (the lobby's menu button) that shows while a reward waits.
    static AchievementsGUIController* MenuFlag(GameObject* button, float size = 34);
};

}  // namespace Norq
