/*
 * Keeps 64-bit integers and booleans in the settings store and reads them back with the caller's
 * default as fallback. A long is written as decimal text and returns through StringToLongInt,
 * whose parsed flag tells a stored 0 from unreadable text. A bool passes through the store's int.
 * No state is held here.
 */
#include "util/SettingsStoreExtension.h"

#include <charconv>
#include <system_error>

namespace Norq {

namespace {
// The white space that invariant number parsing skips: tab, line feed, vertical tab, form feed,
// carriage return and space.
bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
}  // namespace

void SettingsStoreExtension::SetLong(const std::string& prefsName, std::int64_t prefsValue) {
    if (prefsName.empty()) return;
    SettingsStore::SetString(prefsName, std::to_string(prefsValue));
}

std::int64_t SettingsStoreExtension::GetLong(const std::string& prefsName, std::int64_t prefsDefaultValue) {
    // An absent key gives the default silently; only text that is present but does not parse is
    // reported.
    if (prefsName.empty() || !SettingsStore::HasKey(prefsName)) return prefsDefaultValue;
    const std::string text = SettingsStore::GetString(prefsName, "");
    bool parsed = false;
    const std::int64_t value = StringToLongInt(text, parsed);
    if (parsed) return value;
    SettingsStore::ReportUnreadable(prefsName, "is not a whole number");
    return prefsDefaultValue;
}

std::int64_t SettingsStoreExtension::StringToLongInt(std::string_view s, bool& parsed) {
    parsed = false;
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    // from_chars takes a minus sign but no plus sign; either must be followed by a digit.
    std::size_t firstDigit = 0;
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    else if (!s.empty() && s.front() == '-')
        firstDigit = 1;
    // Rejects empty text, a lone sign and doubled signs: "+-5" loses its plus, and the minus left
    // at index 0 is not a digit.
    if (s.size() <= firstDigit || s[firstDigit] < '0' || s[firstDigit] > '9') return 0;

    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Parsing stops at the first non-digit, so "12x" leaves end short of the text;
    // 9223372036854775808 is one past the range and sets ec.
    if (ec != std::errc() || end != s.data() + s.size()) return 0;
    parsed = true;
    return value;
}

void SettingsStoreExtension::SetBool(const std::string& prefsName, bool prefsValue) {
    if (prefsName.empty()) return;
    SettingsStore::SetInt(prefsName, prefsValue ? 1 : 0);
}

bool SettingsStoreExtension::GetBool(const std::string& prefsName, bool prefsDefaultValue) {
    if (prefsName.empty()) return prefsDefaultValue;
    // Any positive int reads as true, zero and negatives as false.
    return SettingsStore::GetInt(prefsName, prefsDefaultValue ? 1 : 0) > 0;
}

}  // namespace Norq
