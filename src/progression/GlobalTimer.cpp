/*
 * Runs named countdowns that outlive the process by keeping their start, end and last tick as text
 * in the settings store. One constructor begins a new span and writes the three keys, the other
 * picks up a stored span, and the owner then calls Update repeatedly. Update reports progress when
 * at least a second has passed, and at the end deletes the keys and raises TimePassedEvent.
 * Moments are local milliseconds counted from 1970; the date helpers turn them into the stored
 * text, which keeps whole seconds, and back.
 */
#include "progression/GlobalTimer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "util/CustomProvider.h"

namespace Norq {

namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;

// C++ division truncates towards zero, so one is taken off when there is a remainder and the signs
// differ: -1 ms over a day's length gives day -1, not day 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March here, so January and February belong to the year before and a
    // leap day falls at the very end of its year.
    y -= m <= 2;
    const std::int64_t era = FloorDiv(y, 400);
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 is the number of days in 400 years. For 1970-01-01 the year becomes 1969, so era is
    // 4, yoe 369, doy 306 and doe 135080; 584388 + 135080 - 719468 gives 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365. The last term matters on the final day of an
    // era: 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000 would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts months from March as 0, so 10 and 11 are January and February, which the next line
    // moves into the following calendar year.
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

bool LeapYear(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1 to 12, as it indexes the table directly.
unsigned DaysInMonth(std::int64_t y, unsigned m) {
    static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && LeapYear(y) ? 29 : kDays[m - 1];
}

// Whole seconds of a span with its milliseconds rounded to the nearest second, halves to even.
std::int64_t RoundedSeconds(std::int64_t wholeSeconds, std::int64_t ms) {
    // The milliseconds are a remainder between -999 and 999, so rounding adds -1, 0 or 1 to the
    // seconds: 500 adds 0, 501 adds 1.
    const double frac = static_cast<double>(ms) / 1000.0;
    return wholeSeconds + static_cast<std::int64_t>(std::nearbyint(frac));
}

// The stored form's pattern, from the culture-neutral provider the timers write with.
const std::string& StoredPattern() {
    // Built once, on first use; a provider without a date format falls back to the same pattern
    // ParseStored expects.
    static const std::string pattern = [] {
        const CustomProvider provider("invariant");
        const DateTimeFormat* f = provider.GetFormat(CustomProvider::FormatKind::DateTime);
        return f ? f->generalDateTimePattern : std::string("MM/dd/yyyy HH:mm:ss");
    }();
    return pattern;
}

// A type of its own lets DTFromSring log an unknown pattern differently from a malformed text.
class ConversionNotSupported : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads text in the stored pattern; throws invalid_argument for a text that does not follow it and
// ConversionNotSupported for a pattern this reader does not know.
DateTime ParseStored(const std::string& text) {
    if (StoredPattern() != "MM/dd/yyyy HH:mm:ss") throw ConversionNotSupported(StoredPattern());
    // MM/dd/yyyy HH:mm:ss: 19 characters, digits where the pattern has letters.
    static constexpr char kShape[] = "dd/dd/dddd dd:dd:dd";
    // sizeof counts the closing null, hence the minus one. Checking the length first keeps the
    // fixed offsets below inside the text.
    if (text.size() != sizeof(kShape) - 1) throw std::invalid_argument(text);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) throw std::invalid_argument(text);
    }
    // The shape check has already proved these characters to be digits, so this cannot fail, and
    // four digits fit an int easily.
    auto num = [&](std::size_t at, std::size_t len) {
        int v = 0;
        for (std::size_t i = at; i < at + len; ++i) v = v * 10 + (text[i] - '0');
        return v;
    };
    const int month = num(0, 2), day = num(3, 2), year = num(6, 4);
    const int hour = num(11, 2), minute = num(14, 2), second = num(17, 2);
    // The order matters: the month's range is settled before DaysInMonth uses it as an index.
    // 02/29/2023 passes the shape check and is refused here.
    if (year < 1 || month < 1 || month > 12 || day < 1 ||
        static_cast<unsigned>(day) > DaysInMonth(year, static_cast<unsigned>(month)) || hour > 23 ||
        minute > 59 || second > 59)
        throw std::invalid_argument(text);
    const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return days * kMsPerDay + ((hour * 60 + minute) * 60 + second) * std::int64_t{1000};
}

std::string Two(std::int64_t v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(v));
    return buf;
}

}  // namespace

GlobalTimer::GlobalTimer(std::string timerName, float daySpan, float hoursSpan, float minutesSpan,
                         float secondsSpan)
    : name(std::move(timerName)) {
    MakeKeys();
    // A new timer replaces a stored one of the same name, so the old keys go first.
    RemoveTimerPrefs(name);
    timePassed_ = false;
    // NaN and infinity count as 0; clamp would let a NaN through to the rounding below.
    auto finite = [](float v) { return std::isfinite(v) ? v : 0.0f; };
    // Negative parts count as 0. Days have no cap here, but hours stop at 24 and minutes and
    // seconds at 60, so 90 minutes counts as 60. One day and two hours make 93600 seconds.
    const double duration = std::max(0.0, static_cast<double>(finite(daySpan))) * 24 * 3600 +
                            std::clamp(static_cast<double>(finite(hoursSpan)), 0.0, 24.0) * 3600 +
                            std::clamp(static_cast<double>(finite(minutesSpan)), 0.0, 60.0) * 60 +
                            std::clamp(static_cast<double>(finite(secondsSpan)), 0.0, 60.0);
    startDT = Now();
    lastDT = startDT;
    currentDT = startDT;
    // Far beyond any calendar the store can write; a bigger span would overflow the moment.
    const double durationMs = std::min(duration * 1000.0, 1.0e17);
    endDT = startDT + static_cast<std::int64_t>(std::llround(durationMs));
    {
        // The three keys exist together or not at all.
        SettingsBatch batch;
        SettingsStore::SetString(startTickSaveKey, ToText(startDT));
        SettingsStore::SetString(endTickSaveKey, ToText(endDT));
        SettingsStore::SetString(lastTickSaveKey, ToText(lastDT));
    }
    char dur[64];
    std::snprintf(dur, sizeof dur, "%g", duration);
    Log::Info("-------------------- new timer: " + name + " ; initTime: " + dur + " ;startTD: " + ToText(startDT) +
              " ;endTD: " + ToText(endDT) + " -----------------------");
}

GlobalTimer::GlobalTimer(std::string timerName) : name(std::move(timerName)) {
    // Without a complete stored timer the keys stay empty, which makes Update return at once.
    if (!Exist(name)) return;
    MakeKeys();
    lastDT = Now();
    currentDT = lastDT;
    startDT = DTFromSring(SettingsStore::GetString(startTickSaveKey));
    // The end is a fixed moment, so time spent with the game closed counts too. An end text that
    // cannot be read becomes the current moment, and the timer then finishes at the next Update
    // that finds the clock there.
    endDT = DTFromSring(SettingsStore::GetString(endTickSaveKey));
    timePassed_ = false;
    Log::Info("-------------------- continue timer: " + name + " ; end time: " + ToText(endDT) +
              " ------------------------");
}

// The constants are called prefixes but are appended to the name. Exist, RemoveTimerPrefs and the
// static getters build the same keys, so all must change together.
void GlobalTimer::MakeKeys() {
    startTickSaveKey = name + startTickSavePrefix;
    endTickSaveKey = name + endTickSavePrefix;
    lastTickSaveKey = name + lastTickSavePrefix;
}

void GlobalTimer::Update() {
    if (timePassed_ || startTickSaveKey.empty()) return;
    currentDT = Now();
    dTimeSec = GetTimeSpanSeconds(lastDT, currentDT);
    if (dTimeSec >= 1) {
        lastDT = currentDT;
        // Only while the timer is stored: a timer whose keys an owner removed is not brought back.
        if (SettingsStore::HasKey(lastTickSaveKey)) SettingsStore::SetString(lastTickSaveKey, ToText(lastDT));
        // Must follow the change of lastDT, from which Calculate measures both the passed and the
        // remaining time.
        Calculate();
        const bool ended = currentDT >= endDT;
        if (TickPassedSecondsEvent.HasListeners()) TickPassedSecondsEvent(GetTimeSpanSeconds(startDT, currentDT));
        if (TickRestSecondsEvent.HasListeners())
            TickRestSecondsEvent(ended ? 0.0 : GetTimeSpanSeconds(currentDT, endDT));
        if (TickPassedDaysHourMinSecEvent.HasListeners())
            TickPassedDaysHourMinSecEvent(days, hours, minutes, seconds);
        if (TickRestDaysHourMinSecEvent.HasListeners())
            TickRestDaysHourMinSecEvent(rest_days, rest_hours, rest_minutes, rest_seconds);
    }
    // Tested outside the one-second step, so the end is noticed by the first Update that reaches
    // it, even between two ticks.
    if (currentDT >= endDT) {
        // The end and what the owner stores for it (a reward now waiting) land in one commit: a kill
        // in between would lose the reward or grant it twice.
        SettingsBatch batch;
        // Keys and flag are settled before the event, so a listener that starts a new timer under
        // this name does not have its fresh keys deleted afterwards.
        RemoveTimerPrefs(name);
        timePassed_ = true;
        // The first value is the planned length, the second the time that really went by, which is
        // longer if the end passed while the game was closed.
        TimePassedEvent(GetTimeSpanSeconds(startDT, endDT), GetTimeSpanSeconds(startDT, currentDT));
    }
}

void GlobalTimer::Calculate() {
    const DateTime passedTo = timePassed_ ? endDT : lastDT;
    SplitSpan(passedTo - startDT, days, hours, minutes, seconds);
    const DateTime restFrom = timePassed_ ? endDT : lastDT;
    SplitSpan(endDT - restFrom, rest_days, rest_hours, rest_minutes, rest_seconds);
    // Once the end is behind, the parts come out zero or negative, so each is raised to 0
    // separately.
    rest_days = std::max(0, rest_days);
    rest_hours = std::max(0, rest_hours);
    rest_minutes = std::max(0, rest_minutes);
    rest_seconds = std::max(0.0f, rest_seconds);
}

// For 93784500 ms the total is 93784 s, which splits into 1 day, 2 h, 3 min and 4 s; the remaining
// 500 ms round to 0.
void GlobalTimer::SplitSpan(std::int64_t spanMs, int& d, int& h, int& m, float& s) {
    // Components truncate towards zero, as a span's parts do: -90 s is 0 d, 0 h, -1 min, -30 s.
    const std::int64_t totalSeconds = spanMs / 1000;
    const std::int64_t ms = spanMs % 1000;
    const std::int64_t dd = totalSeconds / 86400;
    // A 64-bit span of milliseconds can hold more days than an int can.
    const std::int64_t clampedDays =
        std::clamp<std::int64_t>(dd, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    d = static_cast<int>(clampedDays);
    h = static_cast<int>((totalSeconds / 3600) % 24);
    m = static_cast<int>((totalSeconds / 60) % 60);
    s = static_cast<float>(RoundedSeconds(totalSeconds % 60, ms));
}

// Days appear only from 24 hours up and milliseconds only when not zero: -90000 gives -00:01:30
// and 93784500 gives 1.02:03:04.500.
std::string GlobalTimer::SpanText(std::int64_t spanMs) {
    const bool negative = spanMs < 0;
    const std::int64_t a = negative ? -spanMs : spanMs;
    const std::int64_t total = a / 1000;
    std::string out = negative ? "-" : "";
    if (total >= 86400) out += std::to_string(total / 86400) + ".";
    out += Two(total / 3600 % 24) + ":" + Two(total / 60 % 60) + ":" + Two(total % 60);
    if (a % 1000) {
        char buf[16];
        std::snprintf(buf, sizeof buf, ".%03lld", static_cast<long long>(a % 1000));
        out += buf;
    }
    return out;
}

void GlobalTimer::PassedTime(int& d, int& h, int& m, float& s) const {
    d = days;
    h = hours;
    m = minutes;
    s = seconds;
}

void GlobalTimer::RestTime(int& d, int& h, int& m, float& s) const {
    d = rest_days;
    h = rest_hours;
    m = rest_minutes;
    s = rest_seconds;
}

// A timer counts as stored only with all three keys; a partial set is treated as none.
bool GlobalTimer::Exist(const std::string& timerName) {
    return SettingsStore::HasKey(timerName + startTickSavePrefix) &&
           SettingsStore::HasKey(timerName + endTickSavePrefix) &&
           SettingsStore::HasKey(timerName + lastTickSavePrefix);
}

void GlobalTimer::RemoveTimerPrefs(const std::string& timerName) {
    SettingsBatch batch;
    for (const char* prefix : {startTickSavePrefix, endTickSavePrefix, lastTickSavePrefix})
        if (SettingsStore::HasKey(timerName + prefix)) SettingsStore::DeleteKey(timerName + prefix);
}

// MinValue means there is no such timer, while a stored text that cannot be read gives the current
// moment, as DTFromSring does.
DateTime GlobalTimer::GetStartTick(const std::string& timerName) {
    return Exist(timerName) ? DTFromSring(SettingsStore::GetString(timerName + startTickSavePrefix)) : MinValue;
}

DateTime GlobalTimer::GetEndTick(const std::string& timerName) {
    return Exist(timerName) ? DTFromSring(SettingsStore::GetString(timerName + endTickSavePrefix)) : MinValue;
}

DateTime GlobalTimer::GetLastTick(const std::string& timerName) {
    return Exist(timerName) ? DTFromSring(SettingsStore::GetString(timerName + lastTickSavePrefix)) : MinValue;
}

// Does not report failure to its caller: empty text quietly gives the current moment, and
// malformed text gives it with a warning. Use TryParse where the difference matters.
DateTime GlobalTimer::DTFromSring(const std::string& text) {
    if (text.empty()) return Now();
    try {
        return ParseStored(text);
    } catch (const std::invalid_argument&) {
        Log::Warning(text + "--> Bad Format");
    } catch (const ConversionNotSupported&) {
        Log::Warning(text + "--> Conversion Not Supported");
    }
    return Now();
}

bool GlobalTimer::TryParse(const std::string& text, DateTime& t) {
    try {
        // ParseStored throws before the assignment happens, so t keeps its old value on failure.
        t = ParseStored(text);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

DateTime GlobalTimer::Now() { return Time::Wall().NowLocalMillis(); }

std::string GlobalTimer::ToText(DateTime t) {
    // Rounding down keeps msOfDay between 0 and 86399999 for moments before 1970 as well.
    const std::int64_t days = FloorDiv(t, kMsPerDay);
    const std::int64_t msOfDay = t - days * kMsPerDay;
    std::int64_t y = 0;
    unsigned m = 0, d = 0;
    CivilFromDays(days, y, m, d);
    // Milliseconds are dropped, so a moment read back can be up to 999 ms earlier than the one
    // written.
    const std::int64_t secOfDay = msOfDay / 1000;
    char buf[64];
    // Month comes first and fields are padded with zeros, since ParseStored reads them at fixed
    // positions.
    std::snprintf(buf, sizeof buf, "%02u/%02u/%04lld %02lld:%02lld:%02lld", m, d, static_cast<long long>(y),
                  static_cast<long long>(secOfDay / 3600), static_cast<long long>(secOfDay / 60 % 60),
                  static_cast<long long>(secOfDay % 60));
    return buf;
}

}  // namespace Norq
