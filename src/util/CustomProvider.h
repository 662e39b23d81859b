#pragma once
#include <locale>
#include <string>

namespace Norq {

// How dates and times are written, in the usual pattern letters (MM month, dd day, yyyy year, HH hour
// 00-23, mm minutes, ss seconds). The defaults are those of the culture-neutral culture.
struct DateTimeFormat {
    std::string shortDatePattern = "MM/dd/yyyy";
    std::string longDatePattern = "dddd, dd MMMM yyyy";
    std::string shortTimePattern = "HH:mm";
    std::string longTimePattern = "HH:mm:ss";
    // The general form: short date, a blank, long time. The persistent timers store their dates so.
    std::string generalDateTimePattern = "MM/dd/yyyy HH:mm:ss";
    std::string fullDateTimePattern = "dddd, dd MMMM yyyy HH:mm:ss";
    std::string sortableDateTimePattern = "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    std::string dateSeparator = "/";
    std::string timeSeparator = ":";
    std::string amDesignator = "AM";
    std::string pmDesignator = "PM";
};

// Tells a formatter which conventions to use for one culture. Only date-time formats are answered;
// any other request (numbers included) gets nothing and the formatter keeps its own default.
// The game carries no table of cultures: stored dates must read back the same on every device, so
// only the culture-neutral one is known, by the names "" and "invariant" (any case) or "C", the name
// of the classic locale. Any other name is reported and answers nothing.
class CustomProvider {
public:
    enum class FormatKind { DateTime, Number, Other };

    std::string cultureName;

    explicit CustomProvider(std::string cultureName);
    // Takes the locale's name.
    explicit CustomProvider(const std::locale& culture);

    // The date-time format of the named culture for FormatKind::DateTime; null otherwise.
    const DateTimeFormat* GetFormat(FormatKind kind) const;

    static bool IsInvariantName(const std::string& name);

private:
    bool known_ = false;
};

}  // namespace Norq
