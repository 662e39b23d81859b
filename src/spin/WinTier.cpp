#include "spin/WinTier.h"

namespace Norq {

WinTier WinTierOf(std::int64_t winCoins, std::int64_t totalBet) {
    if (totalBet < 1 || winCoins < 1) return WinTier::None;
    // By whole multiples of the bet: for positive amounts win >= k * bet exactly when win / bet >= k,
    // and the division cannot overflow where the product could.
    const std::int64_t times = winCoins / totalBet;
    if (times >= 50) return WinTier::Epic;
    if (times >= 25) return WinTier::Mega;
    if (times >= 10) return WinTier::Big;
    return WinTier::None;
}

std::string WinTierTitle(WinTier tier) {
    switch (tier) {
        case WinTier::Big:
            return "BIG WIN";
        case WinTier::Mega:
            return "MEGA WIN";
        case WinTier::Epic:
            return "EPIC WIN";
        default:
            return "";
    }
}

float WinTierCountUpSeconds(WinTier tier) {
    switch (tier) {
        case WinTier::Big:
            return 3.0f;
        case WinTier::Mega:
            return 4.5f;
        case WinTier::Epic:
            return 6.0f;
        default:
            return 1.0f;
    }
}

}  // namespace Norq
