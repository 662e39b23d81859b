#pragma once
#include <cstdint>
#include <limits>

namespace Norq {

// The one rule for coin arithmetic, for every layer: amounts are whole coins in 64 bits, never negative,
// and a sum or product that would leave the range stops at the largest amount instead of wrapping round.
namespace CoinMath {

inline constexpr std::int64_t kMaxCoins = std::numeric_limits<std::int64_t>::max();

constexpr std::int64_t Clamp(std::int64_t a) {
    return a < 0 ? 0 : a;
}

// The overflow checks are the compiler's: they sit in the counting engines' innermost loops, where a
// division per product would cost more than the rest of the work.
constexpr std::int64_t Add(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    return __builtin_add_overflow(Clamp(a), Clamp(b), &r) ? kMaxCoins : r;
}

constexpr std::int64_t Mul(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    return __builtin_mul_overflow(Clamp(a), Clamp(b), &r) ? kMaxCoins : r;
}

// An amount moved by a signed change (a charge or a credit): the result stays in [0, kMaxCoins].
// `stopped`, when given, is set when the sum itself left the 64-bit range and had to stop at an end.
constexpr std::int64_t Change(std::int64_t amount, std::int64_t change, bool* stopped = nullptr) {
    std::int64_t r = 0;
    if (__builtin_add_overflow(amount, change, &r)) {
        if (stopped) *stopped = true;
        return change > 0 ? kMaxCoins : 0;
    }
    return Clamp(r);
}

// A row's multiplier: 0 and 1 both leave the amount as it is.
constexpr std::int64_t Multiplier(std::int64_t m) {
    return m <= 1 ? 1 : m;
}

}  // namespace CoinMath

}  // namespace Norq
