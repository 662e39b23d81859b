/*
 * Supplies frame time and wall-clock time. The frame counters live in the current engine's
 * TimeState, which Advance moves on by one frame per call, while the wall clock can be replaced
 * and also works before an engine exists.
 */
#include "platform/Time.h"

#include "platform/Engine.h"

namespace Norq {

TimeState& Time::S() {
    return Engine::Current().TimeData();
}

double SteadyFrameClock::NextFrameSeconds() {
    const auto now = std::chrono::steady_clock::now();
    // The first call has no earlier reading to subtract, so it reports a nominal 60 Hz frame.
    if (!started_) {
        started_ = true;
        last_ = now;
        return 1.0 / 60.0;
    }
    const double dt = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return dt;
}

std::int64_t SystemWallClock::NowUtcSeconds() const {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::int64_t SystemWallClock::LocalOffsetSeconds(std::int64_t utcSeconds) const {
    std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_gmtoff;
}

const WallClock& Time::Wall() {
    static const SystemWallClock system;
    const WallClock* set = Engine::Exists() ? S().wall : nullptr;
    return set ? *set : system;
}

// Only the pointer is kept, so the clock must outlive its use; null restores the system clock.
void Time::SetWallClock(const WallClock* clock) {
    S().wall = clock;
}

void Time::Advance(double realSeconds, double elapsedRealSeconds) {
    TimeState& s = S();
    if (elapsedRealSeconds > 0) s.realTime += elapsedRealSeconds;
    if (realSeconds < 0) realSeconds = 0;
    // With maxDelta 0.1 and scale 0.5, a 0.4 s frame gives unscaledDelta 0.1 and delta 0.05;
    // realTime is not capped.
    if (realSeconds > s.maxDelta) realSeconds = s.maxDelta;
    s.unscaledDelta = realSeconds;
    s.delta = realSeconds * s.scale;
    s.unscaledTime += realSeconds;
    s.time += s.delta;
    ++s.frame;
}

}  // namespace Norq
