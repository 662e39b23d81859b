/*
 * Splits text into lines and filters out a character, returning new strings that own their data.
 */
#include "util/StringExtension.h"

namespace Norq {

std::vector<std::string> StringExtension::GetLines(std::string_view str, bool removeEmptyLines) {
    std::vector<std::string> lines;
    auto add = [&](std::string_view line) {
        if (!removeEmptyLines || !line.empty()) lines.emplace_back(line);
    };
    std::size_t start = 0;
    for (std::size_t i = 0; i < str.size(); ++i) {
        if (str[i] != '\n' && str[i] != '\r') continue;
        add(str.substr(start, i - start));
        // Skips the second half of a "\r\n" pair, so "a\r\nb" gives "a" and "b" with no empty line
        // between them.
        if (str[i] == '\r' && i + 1 < str.size() && str[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // The rest after the last break, so empty input still gives one empty line unless those are
    // dropped.
    add(str.substr(start));
    return lines;
}

std::string StringExtension::RemoveChar(std::string_view input, char rChar) {
    std::string out;
    out.reserve(input.size());
    for (char c : input)
        if (c != rChar) out.push_back(c);
    return out;
}

}  // namespace Norq
