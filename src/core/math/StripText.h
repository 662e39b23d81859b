#pragma once
#include <optional>
#include <string>
#include <vector>

namespace Norq {

// A reel strip as the designer pastes it: {"list": [symbol ids]}. The same bounds as a machine file
// hold (nesting, repeated keys, at most MachineFile::kMaxStripLength positions), and every id must name
// one of `symbols` symbols (with `symbols` < 0 only negative ids are refused).
class StripText {
public:
    // The strip, or nothing with `error` saying what is wrong.
    static std::optional<std::vector<int>> Parse(const std::string& text, int symbols, std::string& error);
};

}  // namespace Norq
