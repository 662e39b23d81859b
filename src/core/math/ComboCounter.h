#pragma once
#include <cstdint>
#include <vector>

namespace Norq {

// Enumerates substitution patterns over candidate positions: one binary digit per position, counted
// like an odometer whose last digit runs fastest. The all-zero pattern is never produced.
class ComboCounter {
public:
    explicit ComboCounter(std::vector<int> positions);

    std::vector<int> positions;
    std::vector<std::uint8_t> counterSizes;
    std::vector<int> combo;

    // Advances to the next pattern; false once every digit has overflowed.
    bool Next();
};

}  // namespace Norq
