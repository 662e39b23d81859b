#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"

namespace Norq {

// SEAM: the part of the reel hold feature that the controls use: the bet multiplier that holding
// reels costs, and its change event. The full feature replaces this class under the same name and
// keeps these members.
class HoldFeature : public Component {
public:
    // (new multiplier)
    Event<int> ChangeBetMultiplierEvent;

    virtual int GetMultiplier() const { return multiplier_; }
    void SetMultiplier(int multiplier) {
        if (multiplier == multiplier_) return;
        multiplier_ = multiplier;
        ChangeBetMultiplierEvent(multiplier_);
    }

private:
    int multiplier_ = 1;
};

}  // namespace Norq
