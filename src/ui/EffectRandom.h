#pragma once
#include <cstdint>

#include "platform/Engine.h"
#include "platform/Math3D.h"

namespace Norq {

// The dice of the decorations (coin bursts, sparkles, lamps). They never touch the game's own
// generator: a show that runs longer or shorter must not move the stops of the next spin.
class EffectRandom {
public:
    static EffectRandom& Current() { return Engine::Current().Service<EffectRandom>(); }

    // Uniform in [a, b].
    float Range(float a, float b) { return a + (b - a) * Unit(); }
    // Uniform in [a, b).
    int Range(int a, int b) {
        return b <= a ? a : a + static_cast<int>(Next() % static_cast<std::uint64_t>(b - a));
    }
    Vector3 Range(Vector3 a, Vector3 b) { return {Range(a.x, b.x), Range(a.y, b.y), Range(a.z, b.z)}; }
    float Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1u << 24); }

private:
    std::uint64_t Next() {
        state_ += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::uint64_t state_ = 0x5EED5EEDull;
};

}  // namespace Norq
