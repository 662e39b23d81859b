#pragma once
#include <cstdint>
#include <string>

namespace Norq {

// Amounts as the reward windows show them: whole numbers with their thousands grouped ("12,500").
namespace RewardText {

inline std::string Grouped(std::int64_t value) {
    const bool negative = value < 0;
    std::string digits = std::to_string(value);
    if (negative) digits.erase(0, 1);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<std::size_t>(i), ",");
    return negative ? "-" + digits : digits;
}

}  // namespace RewardText

}  // namespace Norq
