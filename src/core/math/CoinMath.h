#pragma once
#include <cstdint>
#include <limits>

namespace Norq {

// The one rule for coin arithmetic: amounts are whole coins in 64 bits, never negative, and a sum or
// product that would leave the range stops at the largest amount instead of wrapping round.
namespace CoinMath {

inline constexpr std::int64_t kMaxCoins = std::numeric_limits<std::int64_t>::max();

constexpr std::int64_t Clamp(std::int64_t a) {
    return a < 0 ? 0 : a;
}

constexpr std::int64_t Add(std::int64_t a, std::int64_t b) {
    a = Clamp(a);
    b = Clamp(b);
    return a > kMaxCoins - b ? kMaxCoins : a + b;
}

constexpr std::int64_t Mul(std::int64_t a, std::int64_t b) {
    a = Clamp(a);
    b = Clamp(b);
    if (a == 0 || b == 0) return 0;
    return a > kMaxCoins / b ? kMaxCoins : a * b;
}

// A row's multiplier: 0 and 1 both leave the amount as it is.
constexpr std::int64_t Multiplier(std::int64_t m) {
    return m <= 1 ? 1 : m;
}

}  // namespace CoinMath

}  // namespace Norq
