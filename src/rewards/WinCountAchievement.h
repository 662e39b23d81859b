#pragma once
#include <cstdint>
#include <string>

#include "rewards/Achievement.h"

namespace Norq {

// Counts the winning spins (line, scatter or jackpot wins) of the listed machines.
class WinCountAchievement : public Achievement {
public:
    std::string GetUniqueName() const override { return "wincount"; }
    void Load() override;
};

}  // namespace Norq
