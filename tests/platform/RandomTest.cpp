#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/Engine.h"
#include "platform/Random.h"

namespace Norq {
namespace {

// A batch of draws is the same stretch of the stream as the draws one by one, and leaves the stream
// where they would: the sampled payout and the designer's list draw must see the same rounds.
TEST(RandomTest, BatchDrawsContinueTheStreamAsSingleDraws) {
    Engine engine;
    struct Span {
        int lo, hi;
    };
    // An empty range draws nothing; the widest span rejects now and then.
    const Span spans[] = {{0, 1}, {0, 7}, {-3, 4}, {5, 5}, {9, 2}, {0, INT_MAX}, {INT_MIN, INT_MAX}};
    for (const Span& s : spans) {
        SCOPED_TRACE(std::to_string(s.lo) + ".." + std::to_string(s.hi));
        constexpr std::size_t kCount = 3000;
        Random::InitState(31);
        std::vector<int> single(kCount);
        for (int& v : single) v = Random::Range(s.lo, s.hi);
        const std::uint64_t nextSingle = Random::NextU64();

        Random::InitState(31);
        std::vector<int> batch(kCount);
        Random::FillRange(s.lo, s.hi, batch.data(), 1000);
        Random::FillRange(s.lo, s.hi, batch.data() + 1000, kCount - 1000);
        EXPECT_EQ(batch, single);
        EXPECT_EQ(Random::NextU64(), nextSingle);
    }

    Random::InitState(8);
    std::vector<std::uint64_t> single(100);
    for (auto& v : single) v = Random::NextU64();
    Random::InitState(8);
    std::vector<std::uint64_t> batch(100);
    Random::FillU64(batch.data(), 0);
    Random::FillU64(batch.data(), batch.size());
    EXPECT_EQ(batch, single);
}

}  // namespace
}  // namespace Norq
