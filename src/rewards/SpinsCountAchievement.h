#pragma once
#include <cstdint>
#include <string>

#include "rewards/Achievement.h"

namespace Norq {

// Counts the spins started on the listed machines.
class SpinsCountAchievement : public Achievement {
public:
    std::string GetUniqueName() const override { return "spinscount"; }
    void Load() override;
};

}  // namespace Norq
