#pragma once
#include <cstdint>
#include <exception>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/SettingsStore.h"

namespace Norq {

// Typed values on top of the settings store. 64-bit integers are kept as plain decimal text (a float
// would lose coins), booleans as int 1/0 and records as JSON text. A missing or empty key name is
// ignored; a stored value that does not read back as the asked type gives the default.
class SettingsStoreExtension {
public:
    static void SetLong(const std::string& prefsName, std::int64_t prefsValue);
    static std::int64_t GetLong(const std::string& prefsName, std::int64_t prefsDefaultValue);
    // Invariant integer parsing: optional surrounding white space, an optional sign, decimal digits,
    // within the 64-bit range. Returns 0 with parsed false otherwise.
    static std::int64_t StringToLongInt(std::string_view s, bool& parsed);

    static void SetBool(const std::string& prefsName, bool prefsValue);
    static bool GetBool(const std::string& prefsName, bool prefsDefaultValue);

    // T needs nlohmann::json's to_json (and from_json to read it back), found next to the record.
    // Given a pointer, a missing object stores nothing.
    template <class T>
    static void SetObject(const std::string& prefsName, const T& prefsValue) {
        if constexpr (std::is_pointer_v<T>) {
            if (prefsValue) SetObject(prefsName, *prefsValue);
        } else {
            if (prefsName.empty()) return;
            // Broken UTF-8 in a text field becomes U+FFFD rather than an exception in the game flow.
            SettingsStore::SetString(
                prefsName,
                nlohmann::json(prefsValue).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        }
    }
    template <class T>
    static T GetObject(const std::string& prefsName, const T& prefsDefaultValue) {
        if (prefsName.empty() || !SettingsStore::HasKey(prefsName)) return prefsDefaultValue;
        const std::string text = SettingsStore::GetString(prefsName, "");
        const auto json = nlohmann::json::parse(text, nullptr, false);
        if (json.is_discarded()) {
            SettingsStore::ReportUnreadable(prefsName, "is not a readable record");
            return prefsDefaultValue;
        }
        try {
            return json.get<T>();
        } catch (const std::exception&) {
            // A value of another shape (an older record, a hand-edited store) reads as the default.
            SettingsStore::ReportUnreadable(prefsName, "is a record of another shape");
            return prefsDefaultValue;
        }
    }
};

}  // namespace Norq
