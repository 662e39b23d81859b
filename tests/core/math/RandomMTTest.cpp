#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/math/RandomMT.h"

using namespace Norq;

namespace {

// Reference values are derived here from the generator's written rules, not from the code under test.
std::vector<std::uint32_t> SeededWords(std::uint32_t seed) {
    std::vector<std::uint32_t> words(625);
    std::uint32_t x = seed | 1u;
    for (int j = 624; j >= 0; --j) {
        x *= 69069u;  // wraps modulo 2^32
        words[j] = x;
    }
    return words;
}

std::uint32_t Tempered(std::uint32_t y) {
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

std::uint32_t TwistedWord(const std::vector<std::uint32_t>& s, int k) {
    const std::uint32_t y = (s[k] & 0x80000000u) | (s[k + 1] & 0x7FFFFFFFu);
    return s[k + 397] ^ (y >> 1) ^ ((s[k + 1] & 1u) ? 0x9908B0DFu : 0u);
}

}  // namespace

TEST(RandomMTTest, SeedingFillsEveryWordBackwardsFromTheSpare) {
    for (std::uint32_t seed : {4357u, 0u, 1u, 0xFFFFFFFFu, 123456u}) {
        RandomMT mt(seed);
        const auto expected = SeededWords(seed);
        ASSERT_EQ(mt.state.size(), 625u);
        for (int j = 0; j < 625; ++j) ASSERT_EQ(mt.state[j], expected[j]) << "seed " << seed << " word " << j;
        EXPECT_EQ(mt.next, 0);
        EXPECT_EQ(mt.seedValue, seed);
    }
    // Only the low 32 bits of a wide seed count.
    EXPECT_EQ(RandomMT(0x1'0000'1234ull).state, RandomMT(0x1234u).state);
    // An even seed is made odd, so it gives the same words as its odd neighbour.
    EXPECT_EQ(RandomMT(4356u).state, RandomMT(4357u).state);
}

TEST(RandomMTTest, FirstBlockIsTheTemperedSeededWordsThenTheStateTwists) {
    const std::uint32_t seed = 4357u;
    const auto s = SeededWords(seed);
    RandomMT mt(seed);
    for (int i = 0; i < 624; ++i) ASSERT_EQ(mt.RandomInt(), Tempered(s[i])) << "output " << i + 1;

    // Output 625 is the first word of the twisted state, output 626 its second word.
    EXPECT_EQ(mt.RandomInt(), Tempered(TwistedWord(s, 0)));
    EXPECT_EQ(mt.next, 1);
    EXPECT_EQ(mt.RandomInt(), Tempered(TwistedWord(s, 1)));
    EXPECT_EQ(mt.next, 2);
}

TEST(RandomMTTest, LaterBlocksFollowTheStandardTwist) {
    // The textbook in-place twist with indexes taken modulo the state length checks the reload's
    // split loops, including the words that wrap around to the start of the new state.
    std::vector<std::uint32_t> s = SeededWords(RandomMT::DEFAULT_SEED);
    s.resize(624);
    RandomMT mt;
    for (int i = 0; i < 624; ++i) mt.RandomInt();
    for (int block = 0; block < 3; ++block) {
        for (int k = 0; k < 624; ++k) {
            const std::uint32_t y = (s[k] & 0x80000000u) | (s[(k + 1) % 624] & 0x7FFFFFFFu);
            s[k] = s[(k + 397) % 624] ^ (y >> 1) ^ ((y & 1u) ? 0x9908B0DFu : 0u);
        }
        for (int k = 0; k < 624; ++k) {
            const std::uint64_t out = mt.RandomInt();
            ASSERT_LE(out, 0xFFFFFFFFull);
            ASSERT_EQ(out, Tempered(s[k])) << "output " << 625 + block * 624 + k;
        }
    }
}

TEST(RandomMTTest, DefaultConstructionIsSeed4357) {
    RandomMT a;
    RandomMT b(4357u);
    EXPECT_EQ(a.seedValue, 0u);
    for (int i = 0; i < 1300; ++i) ASSERT_EQ(a.RandomInt(), b.RandomInt()) << "output " << i + 1;
}

TEST(RandomMTTest, ReseedingRestartsTheSequence) {
    RandomMT mt(99u);
    const std::uint64_t first = mt.RandomInt();
    for (int i = 0; i < 700; ++i) mt.RandomInt();
    mt.SeedMT(99u);
    EXPECT_EQ(mt.next, 0);
    EXPECT_EQ(mt.RandomInt(), first);
}

TEST(RandomMTTest, RangeMapsTheSignedOutputByItsRemainder) {
    // Offsets keep the sign-free remainder of the output read as a signed 32-bit value.
    RandomMT source(2024u);
    RandomMT mt(2024u);
    bool sawNegative = false;
    struct Bounds {
        int lo, hi;
    };
    const Bounds table[] = {{0, 9}, {1, 6}, {-5, 5}, {100, 131}, {0, 0x7FFFFFFE}};
    for (int i = 0; i < 200; ++i) {
        const Bounds b = table[i % 5];
        const auto r = static_cast<std::int32_t>(static_cast<std::uint32_t>(source.RandomInt()));
        sawNegative |= r < 0;
        const std::int64_t m = std::int64_t{b.hi} - b.lo + 1;
        const std::int64_t v = r % m;
        ASSERT_EQ(mt.RandomRange(b.lo, b.hi), b.lo + (v < 0 ? -v : v)) << "draw " << i;
    }
    EXPECT_TRUE(sawNegative) << "the table should cover outputs with the top bit set";
}

TEST(RandomMTTest, RangeBoundsAreInclusiveAndSafe) {
    RandomMT mt;
    for (int i = 0; i < 100; ++i) ASSERT_EQ(mt.RandomRange(3, 3), 3);

    bool seen[8] = {};
    for (int i = 0; i < 2000; ++i) {
        const int v = mt.RandomRange(1, 6);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 6);
        seen[v] = true;
    }
    for (int face = 1; face <= 6; ++face) EXPECT_TRUE(seen[face]) << face;

    // The whole int range must neither overflow nor divide by zero.
    for (int i = 0; i < 100; ++i) (void)mt.RandomRange(INT32_MIN, INT32_MAX);
    // An empty range gives its lower bound and leaves the sequence untouched.
    RandomMT a, b;
    EXPECT_EQ(a.RandomRange(5, 4), 5);
    EXPECT_EQ(a.RandomInt(), b.RandomInt());
}

TEST(RandomMTTest, DiceSumTheirThrows) {
    EXPECT_EQ(RandomMT().D6(0), 0);
    EXPECT_EQ(RandomMT().RollDice(6, -2), 0);
    EXPECT_EQ(RandomMT().RollDice(0, 3), 0);

    struct Die {
        int faces;
        int (RandomMT::*roll)(int);
    };
    const Die dice[] = {{6, &RandomMT::D6},   {8, &RandomMT::D8},   {10, &RandomMT::D10},
                        {12, &RandomMT::D12}, {20, &RandomMT::D20}, {25, &RandomMT::D25}};
    for (const Die& d : dice) {
        RandomMT thrower(7u), reference(7u);
        for (int count = 1; count <= 4; ++count) {
            int expected = 0;
            for (int i = 0; i < count; ++i) expected += reference.RandomRange(1, d.faces);
            ASSERT_EQ((thrower.*d.roll)(count), expected) << d.faces << " faces, " << count << " dice";
        }
        RandomMT a(8u), b(8u);
        EXPECT_EQ(a.RollDice(d.faces, 3), (b.*d.roll)(3));
    }
}

TEST(RandomMTTest, BitHelpers) {
    EXPECT_EQ(RandomMT::hiBit(0xFFFFFFFFu), 0x80000000u);
    EXPECT_EQ(RandomMT::hiBit(0x7FFFFFFFu), 0u);
    EXPECT_EQ(RandomMT::loBit(0x80000003u), 1u);
    EXPECT_EQ(RandomMT::loBit(2u), 0u);
    EXPECT_EQ(RandomMT::loBits(0xFFFFFFFFu), 0x7FFFFFFFu);
    EXPECT_EQ(RandomMT::mixBits(0x80000000u, 0x7FFFFFFFu), 0xFFFFFFFFu);
    EXPECT_EQ(RandomMT::mixBits(0x7FFFFFFFu, 0x80000000u), 0u);
}
