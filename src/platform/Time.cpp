#include "platform/Time.h"

namespace Norq {

Time::State Time::s_{};

namespace {
const WallClock* g_wall = nullptr;
}

double SteadyFrameClock::NextFrameSeconds() {
    const auto now = std::chrono::steady_clock::now();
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
    return g_wall ? *g_wall : system;
}

void Time::SetWallClock(const WallClock* clock) {
    g_wall = clock;
}

void Time::Advance(double realSeconds, double elapsedRealSeconds) {
    if (elapsedRealSeconds > 0) s_.realTime += elapsedRealSeconds;
    if (realSeconds < 0) realSeconds = 0;
    if (realSeconds > s_.maxDelta) realSeconds = s_.maxDelta;
    s_.unscaledDelta = realSeconds;
    s_.delta = realSeconds * s_.scale;
    s_.unscaledTime += realSeconds;
    s_.time += s_.delta;
    ++s_.frame;
}

void Time::Reset() {
    const double maxDelta = s_.maxDelta;
    s_ = State{};
    s_.maxDelta = maxDelta;
}

}  // namespace Norq
