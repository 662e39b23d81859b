#pragma once
#include <cstdint>
#include <string>

#include "rewards/Achievement.h"

namespace Norq {

// Adds up the coins won on the listed machines.
class WinCoinsAmountAchievement : public Achievement {
public:
    std::string GetUniqueName() const override { return "wincoinsamount"; }
    void Load() override;
};

}  // namespace Norq
