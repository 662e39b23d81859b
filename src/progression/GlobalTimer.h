#pragma once
#include <cstdint>
#include <limits>
#include <string>

#include "platform/Event.h"

namespace Norq {

// A moment of the device's local wall clock: milliseconds since 1970-01-01 00:00 of the local calendar.
using DateTime = std::int64_t;

// A countdown on the local wall clock that outlives the game: its start, end and last-tick moments are
// kept in the settings store, so a timer made in one run goes on in the next and may end while the game
// is closed. Its owner calls Update every frame and drops the object once it has ended.
class GlobalTimer {
public:
    static constexpr const char* startTickSavePrefix = "_startTick";
    static constexpr const char* endTickSavePrefix = "_endTick";
    static constexpr const char* lastTickSavePrefix = "_lastTick";
    // What GetStartTick and the others give for a timer that is not stored.
    static constexpr DateTime MinValue = std::numeric_limits<DateTime>::min();

    std::string name = "timer_default";
    DateTime startDT = 0, lastDT = 0, endDT = 0, currentDT = 0;
    std::string endTickSaveKey, startTickSaveKey, lastTickSaveKey;
    int days = 0, hours = 0, minutes = 0;
    float seconds = 0;
    int rest_days = 0, rest_hours = 0, rest_minutes = 0;
    float rest_seconds = 0;
    double dTimeSec = 0;

    // (seconds since the start) on every tick
    Event<double> TickPassedSecondsEvent;
    // (seconds left, 0 once ended) on every tick
    Event<double> TickRestSecondsEvent;
    Event<int, int, int, float> TickPassedDaysHourMinSecEvent;
    Event<int, int, int, float> TickRestDaysHourMinSecEvent;
    // (planned seconds, real seconds since the start) once, when the end is reached
    Event<double, double> TimePassedEvent;

    // A new countdown of the given length, replacing any stored timer of that name. Hours are cut to
    // 0-24, minutes and seconds to 0-60; days have no upper bound.
    GlobalTimer(std::string timerName, float daySpan, float hoursSpan, float minutesSpan, float secondsSpan);
    // Goes on with the stored timer of that name; without one it only takes the name (check Exist).
    explicit GlobalTimer(std::string timerName);

    GlobalTimer(const GlobalTimer&) = delete;
    GlobalTimer& operator=(const GlobalTimer&) = delete;

    void Update();
    bool IsTimePassed() const { return timePassed_; }

    void PassedTime(int& d, int& h, int& m, float& s) const;
    void RestTime(int& d, int& h, int& m, float& s) const;

    void RemoveTimerPrefs() const { RemoveTimerPrefs(name); }

    static bool Exist(const std::string& timerName);
    static void RemoveTimerPrefs(const std::string& timerName);
    static DateTime GetStartTick(const std::string& timerName);
    static DateTime GetEndTick(const std::string& timerName);
    static DateTime GetLastTick(const std::string& timerName);

    // A stored date; an empty text, or one that cannot be read (logged), gives now.
    static DateTime DTFromSring(const std::string& text);
    // The engine's wall clock, in local time.
    static DateTime Now();
    // "MM/dd/yyyy HH:mm:ss", whole seconds (the culture-neutral general form).
    static std::string ToText(DateTime t);
    // Reads the form ToText writes; false for anything else.
    static bool TryParse(const std::string& text, DateTime& t);
    static double GetTimeSpanSeconds(DateTime start, DateTime end) { return (end - start) / 1000.0; }
    static double GetTimeSpanSeconds(const std::string& start, const std::string& end) {
        return GetTimeSpanSeconds(DTFromSring(start), DTFromSring(end));
    }
    // A span as days, hours, minutes and whole seconds (milliseconds rounded, halves to even), as the
    // tick events report it; negative spans give negative parts.
    static void SplitSpan(std::int64_t spanMs, int& d, int& h, int& m, float& s);
    // The span as text: "[-][d.]hh:mm:ss", as the log lines show it.
    static std::string SpanText(std::int64_t spanMs);

private:
    void MakeKeys();
    void Calculate();

    bool timePassed_ = false;
};

}  // namespace Norq
