#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Norq {

class StringExtension {
public:
    // Splits at "\r\n", "\r" and "\n". Every break separates two lines, so text ending in a break
    // ends with an empty line unless removeEmptyLines drops the empty ones.
    static std::vector<std::string> GetLines(std::string_view str, bool removeEmptyLines = false);
    static std::string RemoveChar(std::string_view input, char rChar);
};

}  // namespace Norq
