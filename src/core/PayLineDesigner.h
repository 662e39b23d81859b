#pragma once
#include <string>
#include <vector>

#include "core/math/PayLine.h"
#include "platform/Sprite.h"

namespace Norq {

class ReelMachine;

// A pay row's display and probability for the designer's reports. They read the started machine's
// reels and the symbols' pictures, so they live with the reels rather than with the row itself.
class PayLineDesigner {
public:
    // The chance that a window shows this row (reels independent), and that chance times 100 times pay
    // (percent of a unit bet). 0 without a machine or with fewer entries than reels.
    static float GetProbability(const PayLine& row, const ReelMachine* sC);
    static float GetPayOutProb(const PayLine& row, const ReelMachine* sC) {
        return GetProbability(row, sC) * 100 * row.pay;
    }
    // "any", the symbol's sprite name or "failed", for the first `length` entries.
    static std::vector<std::string> Names(const PayLine& row, const std::vector<SpritePtr>& sprites,
                                          int length);
    static std::string ToString(const PayLine& row, const std::vector<SpritePtr>& sprites, int length);
};

}  // namespace Norq
