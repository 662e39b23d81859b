#pragma once
#include <cstdint>
#include <vector>

namespace Norq {

// Mersenne-Twister generator with the game's own seeding: every run with the same seed produces the
// same sequence, and the state is twisted for the first time at the 625th output.
class RandomMT {
public:
    static constexpr int N = 624;
    static constexpr int M = 397;
    static constexpr std::uint32_t K = 0x9908B0DFu;
    static constexpr std::uint32_t DEFAULT_SEED = 4357u;

    RandomMT();
    explicit RandomMT(std::uint64_t _seed);

    void SeedMT(std::uint64_t _seed);
    // One tempered 32-bit output, in [0, 2^32 - 1].
    std::uint64_t RandomInt();
    // In [lo, hi], both inclusive. The plain remainder mapping favours small offsets a little; that is
    // part of the sequence players and tests rely on. An empty range (hi < lo) returns lo and draws
    // nothing.
    int RandomRange(int lo, int hi);

    // Sums of number_of_dice (die_count) throws of RandomRange(1, faces); 0 for fewer than one die or
    // a die with fewer than one face.
    int RollDice(int face, int number_of_dice);
    int D6(int die_count) { return RollDice(6, die_count); }
    int D8(int die_count) { return RollDice(8, die_count); }
    int D10(int die_count) { return RollDice(10, die_count); }
    int D12(int die_count) { return RollDice(12, die_count); }
    int D20(int die_count) { return RollDice(20, die_count); }
    int D25(int die_count) { return RollDice(25, die_count); }

    static constexpr std::uint64_t hiBit(std::uint64_t u) { return u & 0x80000000u; }
    static constexpr std::uint64_t loBit(std::uint64_t u) { return u & 1u; }
    static constexpr std::uint64_t loBits(std::uint64_t u) { return u & 0x7FFFFFFFu; }
    static constexpr std::uint64_t mixBits(std::uint64_t u, std::uint64_t v) { return hiBit(u) | loBits(v); }

    // Every word holds a 32-bit value; the last one is a spare that only seeding writes.
    std::vector<std::uint64_t> state = std::vector<std::uint64_t>(N + 1, 0);
    int next = 0;
    // The seed given to the seeded construction; 0 after the parameterless one.
    std::uint64_t seedValue = 0;

private:
    std::uint64_t ReloadMT();
};

}  // namespace Norq
