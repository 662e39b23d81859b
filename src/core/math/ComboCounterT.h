#pragma once
#include <cstdint>
#include <vector>

namespace Norq {

// Enumerates window combinations: one digit per reel, running over that reel's triples, counted like an
// odometer whose last digit runs fastest. Sizes are whole ints, so strips longer than 255 positions count
// correctly.
class ComboCounterT {
public:
    // From the reels: any reel type that lists its triples will do, so the counter needs no scene.
    template <class Reel>
    explicit ComboCounterT(const std::vector<Reel*>& sgb) {
        for (const Reel* reel : sgb)
            counterSizes.push_back(reel ? static_cast<int>(reel->triples.size()) : 0);
        combo.assign(counterSizes.size(), 0);
    }
    explicit ComboCounterT(std::vector<int> sizes);

    std::vector<int> counterSizes;
    std::vector<int> combo;
    // Kept for symmetry with the substitution counter; the enumeration does not read it.
    std::vector<int> positions;

    // Advances to the next combination; false after the last one (the digits are then all 0 again).
    bool Next();
    bool NextCombo() { return Next(); }
};

}  // namespace Norq
