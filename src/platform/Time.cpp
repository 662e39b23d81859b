/*
 * Keeps the frame timing of the running engine and tells the date and time. Advance turns each
 * frame's measured step into the totals held in the engine's TimeState, which the static getters
 * read back. The wall clocks read the system time, except EngineWallClock, which adds the unscaled
 * total to its start. Wall also works with no engine, while Advance and SetWallClock need one
 * running.
 */
#include "platform/Time.h"

#include <cmath>

#include "platform/Engine.h"

namespace Norq {

TimeState& Time::S() {
    return Engine::Current().TimeData();
}

// The first call has no earlier reading to subtract, so it stores the time and reports a nominal
// 1/60 s.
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

std::int64_t SystemWallClock::NowUtcMillis() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// With no engine the frame time counts as 0, so the clock stands at its start instead of Time
// throwing.
std::int64_t EngineWallClock::NowUtcMillis() const {
    const double t = Engine::Exists() ? Time::unscaledTime() : 0.0;
    // Rounded: a sum of frame times such as 20 × 0.1 s reads as 2 s, not 1.999.
    return start_ * 1000 + std::llround(t * 1000.0);
}

bool ParseIsoUtc(const std::string& text, std::int64_t& utcSeconds) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    std::string t = text;
    if (!t.empty() && (t.back() == 'Z' || t.back() == 'z')) t.pop_back();
    auto digits = [&](std::size_t at, std::size_t n, int& out) {
        if (at + n > t.size()) return false;
        out = 0;
        for (std::size_t i = at; i < at + n; ++i) {
            if (t[i] < '0' || t[i] > '9') return false;
            out = out * 10 + (t[i] - '0');
        }
        return true;
    };
    // The size test has to come before t[4] and t[7] are read; digits checks its own bounds. On
    // any failure utcSeconds keeps its old value.
    if (!digits(0, 4, y) || t.size() < 10 || t[4] != '-' || !digits(5, 2, mo) || t[7] != '-' ||
        !digits(8, 2, d))
        return false;
    if (t.size() > 10) {
        if (t.size() != 19 || (t[10] != 'T' && t[10] != ' ') || !digits(11, 2, h) || t[13] != ':' ||
            !digits(14, 2, mi) || t[16] != ':' || !digits(17, 2, s))
            return false;
    }
    static const int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (y < 1970 || mo < 1 || mo > 12 || d < 1 || d > kDays[mo - 1] || (mo == 2 && d == 29 && !leap) ||
        h > 23 || mi > 59 || s > 59)
        return false;
    // Days from the civil date (proleptic Gregorian calendar).
    const int yy = mo <= 2 ? y - 1 : y;
    // Years are counted from March, so the leap day comes last. For 2024-03-01: era 5, yoe 24, doy
    // 0, doe 24 * 365 + 6 = 8766, days 730485 + 8766 - 719468 = 19783.
    const int era = yy / 400;
    const int yoe = yy - era * 400;
    const int doy = (153 * (mo + (mo > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const std::int64_t days = static_cast<std::int64_t>(era) * 146097 + doe - 719468;
    utcSeconds = days * 86400 + h * 3600 + mi * 60 + s;
    return true;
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

void Time::SetWallClock(const WallClock* clock) {
    S().wall = clock;
}

// A 2 s stall with maxDelta 1/3 and scale 0.5 adds 2 to realTime, 1/3 to unscaledTime and 1/6 to
// time. A negative step counts as 0, so no total runs backwards.
void Time::Advance(double realSeconds, double elapsedRealSeconds) {
    TimeState& s = S();
    if (elapsedRealSeconds > 0) s.realTime += elapsedRealSeconds;
    if (realSeconds < 0) realSeconds = 0;
    if (realSeconds > s.maxDelta) realSeconds = s.maxDelta;
    s.unscaledDelta = realSeconds;
    s.delta = realSeconds * s.scale;
    s.unscaledTime += realSeconds;
    s.time += s.delta;
    ++s.frame;
}

}  // namespace Norq
