/*
 * Adds up the differences between the game times passed to Update and raises ticks when the sum
 * reaches a new whole second. At the end it pauses itself and raises TimePassedEvent. Calculate
 * fills the split fields that RaiseTicks sends, so it has to run first.
 */
#include "progression/SessionTimer.h"

#include <algorithm>
#include <cmath>

namespace Norq {

namespace {
// Splits seconds into whole days, hours and minutes and the fractional seconds left.
void Split(float total, int& d, int& h, int& m, float& s) {
    // 93784.5 gives 1 day, leaving 7384.5, then 2 hours, leaving 184.5, then 3 minutes and 4.5
    // seconds.
    float left = total;
    d = static_cast<int>(std::floor(left / 86400.0f));
    left -= static_cast<float>(d) * 86400.0f;
    h = static_cast<int>(std::floor(left / 3600.0f));
    left -= static_cast<float>(h) * 3600.0f;
    m = static_cast<int>(std::floor(left / 60.0f));
    left -= static_cast<float>(m) * 60.0f;
    s = left;
}
}  // namespace

// A NaN length would make every comparison with it false, so the end would never come; it becomes
// 0.
SessionTimer::SessionTimer(float initTime) : initTime_(std::isfinite(initTime) ? std::max(0.0f, initTime) : 0.0f) {}

void SessionTimer::Start() {
    // An ended timer stays paused until Restart; one of length 0 counts as ended from the outset.
    if (!IsTimePassed()) pause = false;
}

void SessionTimer::Restart() {
    passedTime = 0;
    passedTimeOld = 0;
    pause = false;
    firstUpdate = true;
}

void SessionTimer::Update(float time) {
    // The first call sets the baseline, so game time from before it is not counted, and reports
    // the opening values, even while paused.
    if (firstUpdate) {
        firstUpdate = false;
        lastTime = time;
        Calculate();
        RaiseTicks();
    }
    const float previous = lastTime;
    // Moves on during a pause too, so resuming adds no paused time.
    lastTime = time;
    if (pause) return;
    passedTime += time - previous;
    if (passedTime - passedTimeOld >= 1) {
        // A long frame gives one tick, not several: going from 1.2 to 4.7 reports 4.
        passedTimeOld = std::floor(passedTime);
        Calculate();
        RaiseTicks();
    }
    if (passedTime >= initTime_ && !pause) {
        // Set before the event, so a Restart inside a listener is not undone.
        pause = true;
        TimePassedEvent();
    }
}

void SessionTimer::AddTimeSpan(float secondsToAdd) {
    if (IsTimePassed() || !std::isfinite(secondsToAdd)) return;
    initTime_ += std::max(0.0f, secondsToAdd);
}

void SessionTimer::Calculate() {
    Split(passedTime, days, hours, minutes, seconds);
    restTime = std::max(0.0f, initTime_ - passedTime);
    Split(restTime, rest_days, rest_hours, rest_minutes, rest_seconds);
    rest = rest_seconds;
}

void SessionTimer::RaiseTicks() {
    TickPassedFullSecondsEvent(passedTimeOld);
    // Uses whole seconds: at 3.02 of 20 this sends 17, while the split event carries 16.98.
    TickRestFullSecondsEvent(initTime_ - passedTimeOld);
    TickPassedDaysHourMinSecEvent(days, hours, minutes, seconds);
    TickRestDaysHourMinSecEvent(rest_days, rest_hours, rest_minutes, rest_seconds);
}

void SessionTimer::GetPassedTime(int& d, int& h, int& m, float& s) const {
    d = days;
    h = hours;
    m = minutes;
    s = seconds;
}

void SessionTimer::GetRestTime(int& d, int& h, int& m, float& s) const {
    d = rest_days;
    h = rest_hours;
    m = rest_minutes;
    s = rest_seconds;
}

}  // namespace Norq
