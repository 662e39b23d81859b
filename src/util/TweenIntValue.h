/*
 * Counts a shown 32-bit number, using the base's constructors as they are.
 */
#pragma once
#include <cstdint>

#include "util/TweenCounter.h"

namespace Norq {

class TweenIntValue : public TweenCounter<std::int32_t> {
public:
    using TweenCounter::TweenCounter;
};

}  // namespace Norq
