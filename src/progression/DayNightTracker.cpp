/*
 * Polls the local clock and raises an event at the start and at each later change between day and
 * night.
 */
#include "progression/DayNightTracker.h"

#include "platform/Time.h"

namespace Norq {

bool DayNightTracker::IsDay() {
    dateTime = GlobalTimer::Now();
    constexpr std::int64_t kMsPerDay = 86'400'000;
    std::int64_t msOfDay = dateTime % kMsPerDay;
    // Before 1970 the remainder is negative: -1 ms becomes 86399999, which is hour 23.
    if (msOfDay < 0) msOfDay += kMsPerDay;
    return msOfDay / 3'600'000 >= 5;
}

void DayNightTracker::Start() {
    isDay = IsDay();
    if (isDay)
        DayEvent();
    else
        NightEvent();
}

void DayNightTracker::Update() {
    const auto now = static_cast<float>(Time::time());
    if (now <= nextCheck) return;
    nextCheck = now + checkPeriod;
    const bool day = IsDay();
    if (isDay && !day) NightEvent();
    if (!isDay && day) DayEvent();
    isDay = day;
}

}  // namespace Norq
