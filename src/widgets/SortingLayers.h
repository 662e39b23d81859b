#pragma once
#include <string>
#include <vector>

namespace Norq {

// The sorting layers renderers may be put on, in drawing order; the first is "Default" (id 0).
// Each engine run has its own list.
class SortingLayers {
public:
    struct Layer {
        int id = 0;
        std::string name;
    };
    static const std::vector<Layer>& layers();
    static void Add(int id, std::string name);
    static bool IsValid(int id);
    static int FirstId() { return layers().front().id; }

private:
    struct State;
    static State& S();
};

}  // namespace Norq
