#pragma once
#include <optional>
#include <vector>

#include "core/math/RandomMT.h"
#include "core/math/ReelData.h"

namespace Norq {

enum class RNGType { Vantor = 0, MersenneTwister = 1 };

// One random stop position per reel, redrawn on request (the machine asks every frame).
class RNG {
public:
    RNG(RNGType rngType, std::vector<ReelData> reelsData);

    void Update();
    // The live positions, not a copy: a caller that keeps them across frames copies them.
    std::vector<int>& GetRandSymbols() { return randSymb; }
    const std::vector<int>& GetRandSymbols() const { return randSymb; }

    std::vector<int> randSymb;
    RNGType rngType;
    // A member pointer rather than a bound callable, so that copies and moves keep updating themselves.
    void (RNG::*UpdateRNGAction)();
    std::vector<ReelData> reelsData;
    std::optional<RandomMT> randomMT;
    int rand = 0;

private:
    void VantorRNGUpdate();
    void MTRNGUpdate();
};

}  // namespace Norq
