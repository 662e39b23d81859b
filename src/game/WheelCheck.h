#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Norq {

struct WheelCheckOptions {
    std::int64_t spins = 0;
    std::uint64_t seed = 1;
};

struct WheelCheckResult {
    std::vector<std::int64_t> counts;
    // Turns that did not stop on the sector drawn at their start (there should be none).
    std::int64_t offTarget = 0;
    double chiSquare = 0;
    int degreesOfFreedom = 0;
    double critical1Percent = 0;
    std::string ToJson() const;
};

// Spins the game's own wheel many times on a headless engine (the real wheel, its real draw and
// turns, at the shortest timing) and counts where it stops, to check that every sector is equally
// likely.
class WheelCheck {
public:
    static constexpr std::int64_t kMaxSpins = 100000000;
    // "--headless --wheel N [--seed S]"; nothing and a reason for anything else.
    static std::optional<WheelCheckOptions> ParseArgs(const std::vector<std::string>& args, std::string& error);
    static WheelCheckResult Run(const WheelCheckOptions& options);
    // The value a chi-square variable of df degrees exceeds with probability 1 %.
    static double ChiSquareCritical1Percent(int df);
};

}  // namespace Norq
