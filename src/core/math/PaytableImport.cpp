/*
 * Runs an import as a chain of gates: raw text checks, parsing, table shape, replacement, then a
 * trial load of the result. The first gate that fails fills `error` and ends the merge; on success
 * `error` keeps its old value, so the returned optional tells the outcome.
 */
#include "core/math/PaytableImport.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "core/math/JsonTextCheck.h"
#include "core/math/MachineFile.h"

namespace Norq {
namespace {

// {"a", "b"} gives "a\nb"; empty strings at the front add no newline, as the text is still empty.
std::string Join(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += (s.empty() ? "" : "\n") + l;
    return s;
}

}  // namespace

std::optional<std::string> PaytableImport::Merge(const std::string& machineText,
                                                 const std::string& machineName, const std::string& tableText,
                                                 const std::string& tableName, std::string& error) {
    // Both texts are checked before any tree is built: a deep text would exhaust the stack.
    if (const std::string fault = JsonTextCheck::Check(machineText); !fault.empty()) {
        error = machineName + ": " + fault;
        return std::nullopt;
    }
    if (const std::string fault = JsonTextCheck::Check(tableText); !fault.empty()) {
        error = tableName + ": " + fault;
        return std::nullopt;
    }
    // The ordered type keeps the designer's key order, and `false` turns a syntax error into a
    // discarded value instead of an exception.
    auto root = nlohmann::ordered_json::parse(machineText, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = machineName + ": not a JSON object";
        return std::nullopt;
    }
    const auto table = nlohmann::ordered_json::parse(tableText, nullptr, false);
    if (table.is_discarded() || !table.is_object()) {
        error = tableName + ": not a JSON object (a paytable text is {\"list\": [rows]})";
        return std::nullopt;
    }
    // `contains` must come first: operator[] on a const object requires the key to exist.
    if (!table.contains("list") || !table["list"].is_array() || table["list"].empty()) {
        error = tableName + ": no rows under \"list\"";
        return std::nullopt;
    }
    // An existing key keeps its position; a new one goes last.
    root["payTable"] = table;
    std::string merged = root.dump(2) + "\n";
    // Parses the very string that is returned, after reformatting.
    const MachineFileResult check = MachineFile::Parse(merged, machineName);
    if (!check.ok()) {
        error = "the machine would not load with this paytable, nothing written:\n" + Join(check.errors);
        return std::nullopt;
    }
    return merged;
}

}  // namespace Norq
