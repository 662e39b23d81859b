/*
 * Draws integers, reals and raw words from one generator stream held as a service of the current
 * engine. The public functions share that stream, so each draw shifts what later callers get, and
 * a repeatable run needs the same seed and the same sequence of calls.
 */
#include "platform/Random.h"

#include <chrono>

#include "platform/Engine.h"

namespace Norq {
namespace {

// xoshiro256** seeded through splitmix64: fast, well distributed and the same on every platform.
// Each engine run has its own stream, seeded from the clock until the game seeds it.
struct Stream {
    std::uint64_t s[4]{};
    std::uint64_t seed = 0;

    Stream() {
        Seed(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    }

    // Advances x by an odd constant, then mixes it reversibly. Distinct counter values give
    // distinct words, so the four state words cannot all be zero, a state Next() could not leave.
    static std::uint64_t SplitMix(std::uint64_t& x) {
        std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    void Seed(std::uint64_t v) {
        seed = v;
        std::uint64_t x = v;
        for (auto& w : s) w = SplitMix(x);
    }
    // k must lie in 1..63, since a shift by 64 is undefined.
    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t Next() {
        // Both the result and t are taken from s[1] before the steps below overwrite it.
        const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
        const std::uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }
};

Stream& TheStream() {
    return Engine::Current().Service<Stream>();
}

// Lemire's multiply-and-reject: no modulo bias.
int DrawRange(Stream& st, int minInclusive, int maxExclusive) {
    // An empty range returns without advancing the stream.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits because the span can reach 2^32 - 1, which overflows int.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // The high half of x * span is the offset and the low half decides rejection. For [1, 7), span
    // is 6: x = 0x40000000 gives high 1 and low 0x80000000, so the result is 2.
    std::uint64_t x = st.Next() >> 32;
    std::uint64_t m = x * span;
    std::uint32_t low = static_cast<std::uint32_t>(m);
    if (low < span) {
        // Equals 2^32 mod span, here 4 for a span of 6, so x = 0x80000000 (low 0) is drawn again.
        // It is below span, so the division is needed only when low < span.
        const std::uint32_t threshold = static_cast<std::uint32_t>((0x100000000ull - span) % span);
        while (low < threshold) {
            x = st.Next() >> 32;
            m = x * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(m >> 32));
}

}  // namespace

void Random::InitState(std::uint64_t seed) {
    TheStream().Seed(seed);
}
// The value last seeded with, not the current position; passing it to InitState replays the stream
// from its start.
std::uint64_t Random::Seed() {
    return TheStream().seed;
}
std::uint64_t Random::NextU64() {
    return TheStream().Next();
}

int Random::Range(int minInclusive, int maxExclusive) {
    return DrawRange(TheStream(), minInclusive, maxExclusive);
}

void Random::FillRange(int minInclusive, int maxExclusive, int* out, std::size_t count) {
    Stream& st = TheStream();
    for (std::size_t i = 0; i < count; ++i) out[i] = DrawRange(st, minInclusive, maxExclusive);
}

void Random::FillU64(std::uint64_t* out, std::size_t count) {
    Stream& st = TheStream();
    for (std::size_t i = 0; i < count; ++i) out[i] = st.Next();
}

double Random::RangeDouble(double minInclusive, double maxInclusive) {
    // 53 random bits mapped onto [0, 1] with both ends reachable.
    const double u = static_cast<double>(NextU64() >> 11) / static_cast<double>((1ull << 53) - 1);
    // Takes one word per call, even when both bounds are equal.
    return minInclusive + (maxInclusive - minInclusive) * u;
}

float Random::Range(float minInclusive, float maxInclusive) {
    return static_cast<float>(RangeDouble(minInclusive, maxInclusive));
}

float Random::Value() {
    return static_cast<float>(RangeDouble(0.0, 1.0));
}

}  // namespace Norq
