#pragma once
#include <cstdint>
#include <vector>

#include "platform/Template.h"

namespace Norq {

// The fortune wheel as the game draws it, on an interface canvas: a gold rim with lamps, eight
// coloured sectors with their amounts, the pointer at the top, the red SPIN hub in the middle with its
// blinking hint arrow, and a shade behind that the player may tap to leave.
class WheelTemplates {
public:
    static constexpr const char* kFortuneWheel = "FortuneWheel";
    static constexpr const char* kWinSector = "WinSector";
    static constexpr float kWheelSize = 500;

    struct SectorPrize {
        std::int64_t coins = 0;
        bool bigWin = false;
    };
    struct WheelOptions {
        // Clockwise from the top; the first sits under the pointer before the first spin.
        std::vector<SectorPrize> sectors = DefaultSectors();
        // A shade over everything behind the wheel; off when a window behind it dims the screen.
        bool shade = true;
        // The turn's timing (seconds) and its full extra turns.
        float mainRotTime = 4.5f;
        int spinSpeedMultiplier = 3;
    };

    static std::vector<SectorPrize> DefaultSectors();
    static Template FortuneWheel(const WheelOptions& options);
    static Template FortuneWheel() { return FortuneWheel(WheelOptions{}); }
    // The glow over the sector that won, with its amount pulsing.
    static Template WinSectorHighlight();
    // Coins bursting out of the wheel for a big prize.
    static Template CoinBurst();
};

}  // namespace Norq
