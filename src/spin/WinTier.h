#pragma once
#include <cstdint>
#include <string>

namespace Norq {

// How big a win is for the bet that made it: BIG from 10 times the total bet, MEGA from 25 times,
// EPIC from 50 times. Each has its own celebration.
enum class WinTier : std::int32_t { None = 0, Big = 1, Mega = 2, Epic = 3 };

WinTier WinTierOf(std::int64_t winCoins, std::int64_t totalBet);
// "BIG WIN", "MEGA WIN", "EPIC WIN" ("" for none).
std::string WinTierTitle(WinTier tier);
// Seconds the win counts up while its celebration plays (a plain win counts up quicker).
float WinTierCountUpSeconds(WinTier tier);

}  // namespace Norq
