/*
 * Steps through the patterns by adding one to the last digit and carrying leftwards; two positions
 * give 01, 10, 11, then false.
 */
#include "core/math/ComboCounter.h"

namespace Norq {

ComboCounter::ComboCounter(std::vector<int> positions_)
    : positions(std::move(positions_)), counterSizes(positions.size(), 1), combo(positions.size(), 0) {}

bool ComboCounter::Next() {
    for (std::size_t i = combo.size(); i-- > 0;) {
        if (++combo[i] <= counterSizes[i]) return true;
        combo[i] = 0;
    }
    return false;
}

}  // namespace Norq
