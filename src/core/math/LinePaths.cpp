/*
 * Lists the paths through a window by counting like an odometer whose digits have their own
 * limits, and reads path texts by splitting them at semicolons and checking each entry character
 * by character.
 */
#include "core/math/LinePaths.h"

#include <algorithm>
#include <climits>

namespace Norq {

std::vector<std::vector<int>> LinePaths::CreateRCCombos(const std::vector<int>& counts) {
    std::vector<std::vector<int>> result;
    if (std::none_of(counts.begin(), counts.end(), [](int c) { return c > 0; })) return result;
    std::vector<int> digits(counts.size());
    for (std::size_t i = 0; i < counts.size(); ++i) digits[i] = counts[i] > 0 ? 1 : 0;
    while (true) {
        result.push_back(digits);
        std::size_t i = counts.size();
        // When no digit can be raised, i wraps to the largest size_t, which is the end test below.
        // Counts {2, 1} give {1, 1}, then {2, 1}, then stop.
        while (i-- > 0) {
            if (digits[i] < counts[i]) {
                ++digits[i];
                for (std::size_t j = i + 1; j < counts.size(); ++j) digits[j] = counts[j] > 0 ? 1 : 0;
                break;
            }
        }
        if (i == static_cast<std::size_t>(-1)) break;
    }
    return result;
}

std::vector<int> LinePaths::ParseRaycastersIndexes(const std::string& text, std::string* unreadable) {
    std::vector<int> out;
    if (unreadable) unreadable->clear();
    std::size_t start = 0;
    // A text that ends in ';' leaves an empty last entry, which is skipped and not reported as
    // unreadable.
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        const std::string entry = text.substr(start, end - start);
        start = end + 1;
        if (entry.empty()) continue;
        bool ok = true, dot = false, digits = false;
        long long value = 0;
        for (char ch : entry) {
            if (ch == '.') {
                if (dot) ok = false;
                dot = true;
            } else if (ch >= '0' && ch <= '9') {
                digits = true;
                if (dot) {
                    if (ch != '0') ok = false;  // a fraction is not a row index
                } else {
                    value = value * 10 + (ch - '0');
                    // Stopping at the first value past INT_MAX also keeps the long long from
                    // overflowing on a long run of digits.
                    if (value > INT_MAX) ok = false;
                }
            } else {
                ok = false;
            }
            if (!ok) break;
        }
        // "2.0" gives 2; "2.5", "-1" and a lone "." are dropped.
        if (ok && digits)
            out.push_back(static_cast<int>(value));
        else if (unreadable && unreadable->empty())
            *unreadable = entry;
    }
    return out;
}

}  // namespace Norq
