/*
 * Fills randSymb with one stop per reel on each Update, using the generator that the constructor
 * bound to the member pointer.
 */
#include "core/math/RNG.h"

#include <utility>

#include "platform/Random.h"

namespace Norq {

// The vector is moved only after its size has been read, because randSymb is declared before
// reelsData and members initialise in declaration order.
RNG::RNG(RNGType rngType, std::vector<ReelData> reelsData)
    : randSymb(reelsData.size(), 0), rngType(rngType), reelsData(std::move(reelsData)) {
    if (rngType == RNGType::MersenneTwister) {
        randomMT.emplace();
        UpdateRNGAction = &RNG::MTRNGUpdate;
    } else {
        UpdateRNGAction = &RNG::VantorRNGUpdate;
    }
}

void RNG::Update() {
    (this->*UpdateRNGAction)();
}

void RNG::VantorRNGUpdate() {
    for (std::size_t i = 0; i < reelsData.size(); ++i) {
        rand = Random::Range(0, reelsData[i].Length());
        randSymb[i] = rand;
    }
}

void RNG::MTRNGUpdate() {
    for (std::size_t i = 0; i < reelsData.size(); ++i) {
        // An empty strip gives the empty range [0, -1], which yields 0 like the engine's generator.
        rand = randomMT->RandomRange(0, reelsData[i].Length() - 1);
        randSymb[i] = rand;
    }
}

}  // namespace Norq
