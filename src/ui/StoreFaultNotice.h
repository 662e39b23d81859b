#pragma once
#include <string>

namespace Norq {

// Tells the player that the game's progress cannot be kept (the store could not be opened, or the disk
// refuses writes), so that nothing is played on as if it were saved.
class StoreFaultNotice {
public:
    static constexpr const char* caption = "PROGRESS NOT SAVED";
    static constexpr const char* message =
        "Your progress cannot be saved right now, so no spin is played. Free some disk space or check "
        "the game's data folder, then try again.";
    static constexpr float showTime = 5.0f;

    // Shows the notice when the store has a fault; true when it has one (shown or not).
    static bool ShowIfFaulty();
};

}  // namespace Norq
