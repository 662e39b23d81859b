/*
 * Tests how RNG turns its reels into stop positions, for both kinds of generator. Update draws one
 * position per reel into randSymb, which GetRandSymbols exposes, and rand keeps the last one
 * drawn. The expected values come from a second run of the same generator, either the engine's
 * Random reseeded or a separate RandomMT. The tests that update the Vantor kind create an Engine
 * first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/math/RNG.h"
#include "platform/Engine.h"
#include "platform/Random.h"

using namespace Norq;

namespace {

// Builds strips of the given lengths; a length of 0 gives an empty strip.
std::vector<ReelData> Reels(const std::vector<int>& lengths) {
    std::vector<ReelData> reels;
    for (int length : lengths) {
        ReelData r;
        for (int i = 0; i < length; ++i) r.symbOrder.push_back(i % 4);
        reels.push_back(r);
    }
    return reels;
}

}  // namespace

TEST(RNGTest, StartsAtZeroWithOnePositionPerReel) {
    for (RNGType kind : {RNGType::Vantor, RNGType::MersenneTwister}) {
        RNG rng(kind, Reels({5, 7, 9}));
        EXPECT_EQ(rng.GetRandSymbols(), (std::vector<int>{0, 0, 0}));
        EXPECT_EQ(rng.rngType, kind);
        EXPECT_EQ(rng.randomMT.has_value(), kind == RNGType::MersenneTwister);
    }
}

TEST(RNGTest, VantorDrawsEachReelFromTheEngineGenerator) {
    Engine engine;
    const std::vector<int> lengths{5, 32, 1, 17};
    RNG rng(RNGType::Vantor, Reels(lengths));
    Random::InitState(77);
    rng.Update();
    const std::vector<int> drawn = rng.GetRandSymbols();

    // Reseeding replays the sequence, so the expected draws must be made in the same reel order as
    // in Update.
    Random::InitState(77);
    std::vector<int> expected;
    // The upper bound is exclusive here, while RandomRange in the next test includes its own and
    // therefore takes length - 1.
    for (int length : lengths) expected.push_back(Random::Range(0, length));
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(rng.rand, expected.back());
}

TEST(RNGTest, MersenneTwisterDrawsFromADefaultSeededGenerator) {
    const std::vector<int> lengths{5, 32, 1, 17};
    RNG rng(RNGType::MersenneTwister, Reels(lengths));
    RandomMT reference;
    // Four draws a frame make 1200 in all, well past the 624 words of the seeded state.
    for (int frame = 0; frame < 300; ++frame) {  // crosses the generator's first twist
        rng.Update();
        for (std::size_t i = 0; i < lengths.size(); ++i)
            ASSERT_EQ(rng.randSymb[i], reference.RandomRange(0, lengths[i] - 1)) << "frame " << frame;
        ASSERT_EQ(rng.rand, rng.randSymb.back());
    }
}

TEST(RNGTest, PositionsStayOnTheStrip) {
    Engine engine;
    const std::vector<int> lengths{1, 2, 3, 30};
    for (RNGType kind : {RNGType::Vantor, RNGType::MersenneTwister}) {
        RNG rng(kind, Reels(lengths));
        std::vector<std::vector<bool>> seen;
        for (int length : lengths) seen.emplace_back(length, false);
        // With 2000 draws, missing any one of 30 equally likely positions is practically
        // impossible.
        for (int frame = 0; frame < 2000; ++frame) {
            rng.Update();
            for (std::size_t i = 0; i < lengths.size(); ++i) {
                const int p = rng.randSymb[i];
                ASSERT_GE(p, 0);
                ASSERT_LT(p, lengths[i]);
                seen[i][p] = true;
            }
        }
        // A reel of length 1 always stops at 0, and every position of the others comes up.
        for (std::size_t i = 0; i < lengths.size(); ++i)
            for (int p = 0; p < lengths[i]; ++p) EXPECT_TRUE(seen[i][p]) << "reel " << i << " pos " << p;
    }
}

TEST(RNGTest, NoReelsAndEmptyStripsAreHarmless) {
    Engine engine;
    for (RNGType kind : {RNGType::Vantor, RNGType::MersenneTwister}) {
        RNG none(kind, {});
        none.Update();
        EXPECT_TRUE(none.GetRandSymbols().empty());
        EXPECT_EQ(none.rand, 0);

        // The empty strip comes first, so the reel after it still has to be drawn without
        // disturbing position 0.
        RNG empty(kind, Reels({0, 3}));
        for (int i = 0; i < 20; ++i) {
            empty.Update();
            ASSERT_EQ(empty.randSymb[0], 0);
        }
    }
}

TEST(RNGTest, GetRandSymbolsIsTheLiveArray) {
    RNG rng(RNGType::MersenneTwister, Reels({50, 50, 50}));
    // Held by reference so that later updates show through it, while kept is a copy of the
    // starting positions.
    const std::vector<int>& live = rng.GetRandSymbols();
    const std::vector<int> kept = live;
    // One update could by chance land on the starting zeros again, so up to ten are tried.
    for (int i = 0; i < 10 && live == kept; ++i) rng.Update();
    EXPECT_NE(live, kept);
    EXPECT_EQ(&live, &rng.randSymb);
}

TEST(RNGTest, ACopyUpdatesItselfNotTheOriginal) {
    RNG original(RNGType::MersenneTwister, Reels({40, 40}));
    // Copied before any draw, so both objects hold a generator in the same state and each advances
    // its own.
    RNG copy = original;
    copy.Update();
    EXPECT_EQ(original.randSymb, (std::vector<int>{0, 0}));
    original.Update();
    EXPECT_EQ(original.randSymb, copy.randSymb) << "both continue the same default-seeded sequence";
}
