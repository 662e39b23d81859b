#pragma once
#include <cstddef>
#include <cstdint>

namespace Norq {

// The running engine's uniform generator: one stream per run; seed it for a repeatable session.
class Random {
public:
    static void InitState(std::uint64_t seed);
    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform real in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    static double RangeDouble(double minInclusive, double maxInclusive);
    // Uniform real in [0, 1].
    static float Value();
    // A raw 64-bit word of the stream.
    static std::uint64_t NextU64();
    // The next `count` draws of Range(minInclusive, maxExclusive) or of NextU64, in stream order: the
    // same values as calling them one by one, without finding the stream for every draw.
    static void FillRange(int minInclusive, int maxExclusive, int* out, std::size_t count);
    static void FillU64(std::uint64_t* out, std::size_t count);
    static std::uint64_t Seed();
};

}  // namespace Norq
