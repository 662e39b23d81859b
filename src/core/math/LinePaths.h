#pragma once
#include <string>
#include <vector>

namespace Norq {

// A payline's path through the window as plain numbers: the machine file and the payout engines read
// and enumerate paths without the line components that draw them.
class LinePaths {
public:
    // Every path through the window, counts = window cells per reel; digits are 1-based rows, 0 for a
    // reel without cells. The last reel runs fastest.
    static std::vector<std::vector<int>> CreateRCCombos(const std::vector<int>& counts);
    // The entries of a path text that are whole numbers written with digits (and a decimal point
    // followed only by zeros); everything else is dropped. unreadable, when given, receives the first
    // dropped entry ("" when none was).
    static std::vector<int> ParseRaycastersIndexes(const std::string& text,
                                                   std::string* unreadable = nullptr);
};

}  // namespace Norq
