/*
 * These tests pin down the list helpers: summing, splitting, joining, printing, viewing, random
 * picking and shuffling. The plain helpers are checked against exact results, including null
 * pointers and empty lists. The random ones are checked by seeding Random and then either
 * repeating the seed or counting outcomes over many draws. Those tests create an Engine first and
 * keep it alive for the whole test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "util/CollectionExtension.h"
#include "platform/Engine.h"

using namespace Norq;

namespace {

using Ints = std::vector<int>;

TEST(CollectionExtensionTest, SumOfAMissingOrEmptyListIsZeroAndLargeSumsDoNotOverflow) {
    const Ints* missing = nullptr;
    EXPECT_EQ(CollectionExtension::Sum(missing), 0);
    EXPECT_EQ(CollectionExtension::Sum(Ints{}), 0);
    EXPECT_EQ(CollectionExtension::Sum(Ints{1, -2, 10}), 9);
    // The sum must be wider than the elements: twice INT_MAX is 4294967294, which does not fit in
    // a 32-bit int.
    EXPECT_EQ(CollectionExtension::Sum(Ints{INT_MAX, INT_MAX}), 2LL * INT_MAX);
}

TEST(CollectionExtensionTest, SplitKeepsPositionsUpToTheIndexInTheFirstList) {
    const std::vector<std::string> abc{"a", "b", "c"};
    using Parts = std::vector<std::vector<std::string>>;
    // The index is the last position that stays in the first part, so index 1 gives two elements
    // and then the rest. Indexes past the end or below zero are accepted, and the result has two
    // parts even when one is empty.
    EXPECT_EQ(CollectionExtension::Split(abc, 0), (Parts{{"a"}, {"b", "c"}}));
    EXPECT_EQ(CollectionExtension::Split(abc, 1), (Parts{{"a", "b"}, {"c"}}));
    EXPECT_EQ(CollectionExtension::Split(abc, 2), (Parts{{"a", "b", "c"}, {}}));
    EXPECT_EQ(CollectionExtension::Split(abc, 7), (Parts{{"a", "b", "c"}, {}}));
    EXPECT_EQ(CollectionExtension::Split(abc, -1), (Parts{{}, {"a", "b", "c"}}));
    EXPECT_EQ(CollectionExtension::Split(std::vector<std::string>{}, 0), (Parts{{}, {}}));
}

TEST(CollectionExtensionTest, JoinMakeStringAndEmptiness) {
    EXPECT_EQ(CollectionExtension::Join(Ints{1, 2}, Ints{3}), (Ints{1, 2, 3}));
    EXPECT_EQ(CollectionExtension::MakeString(Ints{1, 2, 3}, ", "), "1, 2, 3");
    // Floats are written in short form, 0.1 and not the longer value that a float really holds.
    EXPECT_EQ(CollectionExtension::MakeString(std::vector<float>{0.1f, 2.5f}, ";"), "0.1;2.5");
    EXPECT_EQ(CollectionExtension::MakeString(std::vector<std::string>{"a", "b"}, ""), "ab");
    EXPECT_EQ(CollectionExtension::MakeString(Ints{}, ","), "");
    const Ints* missing = nullptr;
    EXPECT_EQ(CollectionExtension::MakeString(missing, ","), "");

    EXPECT_TRUE(CollectionExtension::IsNullOrEmpty(Ints{}));
    EXPECT_FALSE(CollectionExtension::IsNullOrEmpty(Ints{0}));
    EXPECT_TRUE(CollectionExtension::IsNullOrEmpty(missing));
    const std::map<std::string, int> dict{{"a", 1}};
    EXPECT_FALSE(CollectionExtension::IsNullOrEmpty(&dict));
    EXPECT_TRUE(CollectionExtension::IsNullOrEmpty(std::map<int, int>{}));
}

TEST(CollectionExtensionTest, ToEnumerableViewsTheArrayInPlace) {
    int plain[] = {4, 5, 6};
    auto view = CollectionExtension::ToEnumerable(plain);
    // Written after the view was made, so the 50 shows up below only if the view refers to the
    // array itself.
    plain[1] = 50;
    EXPECT_EQ(Ints(view.begin(), view.end()), (Ints{4, 50, 6}));
    const Ints list{1, 2};
    auto constView = CollectionExtension::ToEnumerable(list);
    // A view of a const list must have const elements, or callers could write through it.
    static_assert(std::is_same_v<decltype(constView)::element_type, const int>);
    EXPECT_EQ(constView.size(), 2u);
    Ints empty;
    EXPECT_TRUE(CollectionExtension::ToEnumerable(empty).empty());
}

TEST(CollectionExtensionTest, GetRandomPosReachesEveryElementAndRefusesAnEmptyList) {
    Engine engine;
    Random::InitState(5);
    const Ints list{10, 20, 30};
    std::map<int, int> seen;
    // With three equally likely values, 300 draws give about 100 each. The bound of 60 leaves wide
    // room for chance but still catches an element that is rarely picked.
    for (int i = 0; i < 300; ++i) ++seen[CollectionExtension::GetRandomPos(list)];
    EXPECT_EQ(seen.size(), 3u);
    for (auto [value, count] : seen) EXPECT_GT(count, 60) << value;
    EXPECT_THROW(CollectionExtension::GetRandomPos(Ints{}), std::out_of_range);
}

TEST(CollectionExtensionTest, ShuffleIsAnEvenPermutationRepeatableForASeed) {
    Engine engine;
    const Ints original{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    Random::InitState(42);
    Ints a = original;
    CollectionExtension::Shuffle(a);
    // The same seed again, right before the second shuffle, must give the same order. Any other
    // draw from Random in between would break the comparison.
    Random::InitState(42);
    Ints b = original;
    CollectionExtension::Shuffle(b);
    EXPECT_EQ(a, b);
    // This rests on the seed: a fair shuffle of ten elements returns the original order once in
    // 10! = 3628800 cases.
    EXPECT_NE(a, original);
    EXPECT_TRUE(std::is_permutation(a.begin(), a.end(), original.begin()));

    // Every order of three elements is equally likely (an off-by-one in the pick is not).
    std::map<Ints, int> orders;
    // Three elements have 3! = 6 orders, so 6000 rounds give about 1000 for each. The standard
    // deviation is near 29, so the tolerance of 150 is about five of them. Random is not reseeded
    // inside the loop, as that would repeat one order.
    for (int i = 0; i < 6000; ++i) {
        // Each round starts from the same order. Shuffling the previous result further would hide
        // a bias.
        Ints small{1, 2, 3};
        CollectionExtension::Shuffle(small);
        ++orders[small];
    }
    EXPECT_EQ(orders.size(), 6u);
    for (const auto& [order, count] : orders) EXPECT_NEAR(count, 1000, 150);

    Ints none, one{7};
    CollectionExtension::Shuffle(none);
    CollectionExtension::Shuffle(one);
    EXPECT_EQ(one, Ints{7});
}

}  // namespace
