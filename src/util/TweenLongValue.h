/*
 * Counts a shown 64-bit number; the base takes differences in 128 bits.
 */
#pragma once
#include <cstdint>

#include "util/TweenCounter.h"

namespace Norq {

class TweenLongValue : public TweenCounter<std::int64_t> {
public:
    using TweenCounter::TweenCounter;
};

}  // namespace Norq
