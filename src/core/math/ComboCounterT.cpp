/*
 * Counts with a carry; sizes {2, 3} start at 00, read before the first Next, and run to 12.
 */
#include "core/math/ComboCounterT.h"

namespace Norq {

ComboCounterT::ComboCounterT(std::vector<int> sizes) : counterSizes(std::move(sizes)) {
    combo.assign(counterSizes.size(), 0);
}

bool ComboCounterT::Next() {
    for (int i = static_cast<int>(combo.size()) - 1; i >= 0; --i) {
        if (++combo[i] < counterSizes[i]) return true;
        combo[i] = 0;
    }
    return false;
}

}  // namespace Norq
