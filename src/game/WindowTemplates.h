#pragma once
#include <functional>
#include <string>

#include "game/PromoTemplates.h"
#include "platform/Template.h"

namespace Norq {

// The game's windows. Each template's name is the description of the windows made from it.
class WindowTemplates {
public:
    static constexpr const char* kMessageBox = "MessageBox";
    static constexpr const char* kLoadingWindow = "LoadingWindow";
    static constexpr const char* kSettings = "Settings";
    static constexpr const char* kMainMenu = "MainMenu";
    static constexpr const char* kBigWin = "BigWin";
    static constexpr const char* kFreeGames = "FreeGames";
    static constexpr const char* kBigWinTier = "WinTierBig";
    static constexpr const char* kMegaWinTier = "WinTierMega";
    static constexpr const char* kEpicWinTier = "WinTierEpic";
    static constexpr const char* kFreeSpinsTotal = "FreeSpinsTotal";
    static constexpr const char* kJackpotWin = "JackpotWin";

    // Caption, message and a row of OK / NO / CANCEL buttons; pops up from the centre.
    static Template MessageBox();
    // The full-screen loading picture with the game's name and a paced loading bar.
    static Template LoadingWindow();
    // Sound and music switches and the volume slider; drops in from the top.
    static Template SettingsWindow();
    // The lobby's menu: achievements, settings, the rating, support and about pages, progress reset
    // (after a question), quit.
    static Template MainMenu(std::function<void()> resetPlayer, PromoSettings pages = {});
    // The big-win notice: a bright "BIG WIN!" over the coins won (the message), with the big-win
    // fanfare; it has no buttons and closes when its show time is over.
    static Template BigWin();
    // The free-games notice: "FREE SPINS!" over the number won (the message) and a START button that
    // closes it; the free spins begin once it has gone.
    static Template FreeGames();
    // The celebration of a win big for the bet, tier 1 (BIG), 2 (MEGA) or 3 (EPIC): the tier's title
    // over the coins won (the message) counting up, fountains, lamps and the tier's fanfare; it lets
    // the reels show through and closes when its time is over.
    static Template WinTierCelebration(int tier);
    // The end of free games: "FREE SPINS WON" over what they paid (the message) and "COINS", with an
    // OK button; it also closes by itself.
    static Template FreeSpinsTotal();
    // A jackpot won: "JACKPOT!" and the jackpot's name over the coins won (the message) counting up,
    // fountains, lamps and the fanfare. The caption the spin cycle sends is a blank and leaves the
    // title as drawn. OK closes it, and it also closes by itself.
    static Template JackpotWin(const std::string& jpName);
};

}  // namespace Norq
