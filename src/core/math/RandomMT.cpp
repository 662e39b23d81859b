/*
 * Seeds, twists and tempers a 624-word state, then maps its 32-bit outputs to ranges and dice
 * sums. RandomInt walks the words through next and calls ReloadMT once they are used up.
 * RandomRange and RollDice draw through it, so each call moves the shared sequence on.
 */
#include "core/math/RandomMT.h"

#include <climits>

namespace Norq {
namespace {

std::uint64_t Temper(std::uint64_t y) {
    y &= 0xFFFFFFFFu;
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y & 0xFFFFFFFFu;
}

}  // namespace

RandomMT::RandomMT() {
    SeedMT(DEFAULT_SEED);
}

RandomMT::RandomMT(std::uint64_t _seed) : seedValue(_seed) {
    SeedMT(_seed);
}

// Only the low 32 bits count, and seeds 4 and 5 both start from 5, so they give the same sequence.
void RandomMT::SeedMT(std::uint64_t _seed) {
    // An odd start keeps the multiplicative sequence away from zero.
    std::uint64_t x = (_seed | 1u) & 0xFFFFFFFFu;
    for (int j = N; j >= 0; --j) {
        x = (x * 69069u) & 0xFFFFFFFFu;
        state[j] = x;
    }
    next = 0;
}

std::uint64_t RandomMT::ReloadMT() {
    auto twist = [this](int k, std::uint64_t far, std::uint64_t nextWord) {
        return far ^ (mixBits(state[k], nextWord) >> 1) ^ ((nextWord & 1u) ? K : 0u);
    };
    int k = 0;
    // The state is twisted in place: from k = 227 on, the far word is state[k - 227], already
    // renewed, so the order of these steps matters.
    for (; k < N - M; ++k) state[k] = twist(k, state[k + M], state[k + 1]);
    for (; k < N - 1; ++k) state[k] = twist(k, state[k + M - N], state[k + 1]);
    state[N - 1] = twist(N - 1, state[M - 1], state[0]);
    next = 1;
    return Temper(state[0]);
}

std::uint64_t RandomMT::RandomInt() {
    if (next + 1 > N) return ReloadMT();
    return Temper(state[next++]);
}

int RandomMT::RandomRange(int lo, int hi) {
    // 64-bit width so that the full int range neither overflows nor divides by zero.
    const std::int64_t m = static_cast<std::int64_t>(hi) - lo + 1;
    if (m <= 0) return lo;
    // Read as signed, 0xFFFFFFF9 is -7; for the range 1 to 6 the remainder is -1 and the result 2.
    const auto r = static_cast<std::int32_t>(static_cast<std::uint32_t>(RandomInt()));
    const std::int64_t v = static_cast<std::int64_t>(r) % m;
    return static_cast<int>(lo + (v < 0 ? -v : v));
}

int RandomMT::RollDice(int face, int number_of_dice) {
    if (face < 1 || number_of_dice < 1) return 0;
    std::int64_t sum = 0;
    for (int i = 0; i < number_of_dice; ++i) sum += RandomRange(1, face);
    return sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
}

}  // namespace Norq
