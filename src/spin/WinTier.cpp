#include "spin/WinTier.h"

#include "core/math/CoinMath.h"

namespace Norq {

WinTier WinTierOf(std::int64_t winCoins, std::int64_t totalBet) {
    if (totalBet < 1 || winCoins < 1) return WinTier::None;
    // Saturating: a bet so large that 10 times it does not fit is never reached by a win.
    if (winCoins >= CoinMath::Mul(totalBet, 50)) return WinTier::Epic;
    if (winCoins >= CoinMath::Mul(totalBet, 25)) return WinTier::Mega;
    if (winCoins >= CoinMath::Mul(totalBet, 10)) return WinTier::Big;
    return WinTier::None;
}

std::string WinTierTitle(WinTier tier) {
    switch (tier) {
        case WinTier::Big: return "BIG WIN";
        case WinTier::Mega: return "MEGA WIN";
        case WinTier::Epic: return "EPIC WIN";
        default: return "";
    }
}

float WinTierCountUpSeconds(WinTier tier) {
    switch (tier) {
        case WinTier::Big: return 3.0f;
        case WinTier::Mega: return 4.5f;
        case WinTier::Epic: return 6.0f;
        default: return 1.0f;
    }
}

}  // namespace Norq
