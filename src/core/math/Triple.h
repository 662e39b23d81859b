#pragma once
#include <vector>

namespace Norq {

// The ids of one position of a three-row reel, bottom row first.
struct Triple {
    std::vector<int> ordering;

    Triple() = default;
    explicit Triple(std::vector<int> ids) : ordering(std::move(ids)) {}
    Triple(int bottom, int middle, int top) : ordering{bottom, middle, top} {}

    int Bottom() const { return ordering.size() > 0 ? ordering[0] : -1; }
    int Middle() const { return ordering.size() > 1 ? ordering[1] : -1; }
    int Top() const { return ordering.size() > 2 ? ordering[2] : -1; }
};

}  // namespace Norq
