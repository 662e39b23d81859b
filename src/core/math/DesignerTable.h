#pragma once
#include <charconv>
#include <string>
#include <type_traits>
#include <vector>

namespace Norq {

// A table of texts, rows first, as the designer reports hand it to a spreadsheet or a terminal.
using DesignerTable = std::vector<std::vector<std::string>>;

// The text of a report cell: numbers in the shortest form that reads back as the same value.
template <class T>
std::string DesignerText(const T& v) {
    if constexpr (std::is_convertible_v<T, std::string>) {
        return std::string(v);
    } else if constexpr (std::is_same_v<T, bool>) {
        return v ? "True" : "False";
    } else {
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        return std::string(buf, r.ptr);
    }
}

}  // namespace Norq
