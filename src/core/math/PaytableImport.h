#pragma once
#include <optional>
#include <string>

namespace Norq {

// The designer's import of a paytable text ({"list": [rows]}) into a machine file, on the texts alone:
// the machine text with its paytable replaced and everything else kept, or nothing with `error` saying
// why. Both texts are checked for depth and repeated keys before any tree is built, and the merged text
// must load as a machine, so a faulty import can never produce a file the game refuses.
class PaytableImport {
public:
    static std::optional<std::string> Merge(const std::string& machineText, const std::string& machineName,
                                            const std::string& tableText, const std::string& tableName,
                                            std::string& error);
};

}  // namespace Norq
