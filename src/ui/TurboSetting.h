#pragma once
#include "platform/Event.h"

namespace Norq {

// The player's TURBO switch: when on, the reels turn and the shows wait for a fraction of their usual
// times. Only the presentation speeds up; what a spin pays never depends on it. The switch is kept in
// the settings store with the other settings, and belongs to the running engine.
class TurboSetting {
public:
    static constexpr const char* kKey = "nq_turbo";
    // The one factor every turbo time goes through.
    static constexpr float kTurboTimeFactor = 0.35f;

    // Read from the store on first use; off without a running engine.
    static bool On();
    // Switches it and keeps the choice in the store.
    static void Set(bool on);
    // Switches it for this run only; the store keeps what the player chose (sessions without a player).
    static void SetForRun(bool on);

    // 1 when off, kTurboTimeFactor when on.
    static float TimeFactor();
    static float Scaled(float seconds) { return seconds * TimeFactor(); }
    static double Scaled(double seconds) { return seconds * TimeFactor(); }

    // Raised with the new state when the switch changes.
    static Event<bool>& ChangeTurboEvent();
};

}  // namespace Norq
