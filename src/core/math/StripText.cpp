/*
 * Turns pasted JSON text into a list of symbol ids, refusing it at the first thing wrong. The text
 * check runs ahead of the parser, then the shape, the length and the ids are checked in turn. Only
 * a refusal writes error; a success leaves it as it was.
 */
#include "core/math/StripText.h"

#include <climits>
#include <nlohmann/json.hpp>

#include "core/math/JsonTextCheck.h"
#include "core/math/MachineFile.h"

namespace Norq {

std::optional<std::vector<int>> StripText::Parse(const std::string& text, int symbols, std::string& error) {
    if (const std::string fault = JsonTextCheck::Check(text); !fault.empty()) {
        error = "not a strip text (" + fault + ")";
        return std::nullopt;
    }
    // The false asks the parser for a discarded value instead of an exception, and the next test
    // catches it.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("list") || !j["list"].is_array()) {
        error = "not a strip text";
        return std::nullopt;
    }
    const auto& list = j["list"];
    if (list.empty()) {
        error = "the strip is empty";
        return std::nullopt;
    }
    if (list.size() > MachineFile::kMaxStripLength) {
        error = "the strip has " + std::to_string(list.size()) + " positions, more than " +
                std::to_string(MachineFile::kMaxStripLength);
        return std::nullopt;
    }
    std::vector<int> order;
    order.reserve(list.size());
    for (const auto& v : list) {
        if (!v.is_number_integer()) {
            error = "not a strip text";
            return std::nullopt;
        }
        // Read wide, so that a huge number cannot wrap round onto a valid id.
        const long long id = v.is_number_unsigned() && v.get<unsigned long long>() > LLONG_MAX
                                 ? LLONG_MAX
                                 : v.get<long long>();
        // With symbols 10, ids 0 to 9 pass and 10 is refused; with symbols 0 no id passes.
        if (id < 0 || (symbols >= 0 && id >= symbols)) {
            error = "symbol id " + std::to_string(id) + " is not a symbol of the machine";
            return std::nullopt;
        }
        // The clamp matters only when symbols is negative, since no upper bound was applied then:
        // 3000000000 is stored as 2147483647.
        order.push_back(static_cast<int>(id > INT_MAX ? INT_MAX : id));
    }
    return order;
}

}  // namespace Norq
