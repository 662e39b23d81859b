#pragma once
#include <cstdint>

namespace Norq {

// A duration set in scene data.
struct TimeSpanHolder {
    int days = 0;
    int hours = 3;
    int minutes = 0;
    int seconds = 0;

    // The duration in seconds.
    std::int64_t GetTimeSpan() const {
        return ((static_cast<std::int64_t>(days) * 24 + hours) * 60 + minutes) * 60 + seconds;
    }
};

}  // namespace Norq
