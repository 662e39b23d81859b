#pragma once
#include <vector>

namespace Norq {

// What the machine knows about one reel independently of its scene object.
struct ReelData {
    // Symbol ids along the reel's strip, in the order they pass the window.
    std::vector<int> symbOrder;

    int Length() const { return static_cast<int>(symbOrder.size()); }
};

}  // namespace Norq
