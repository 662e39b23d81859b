#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace Norq {

class JackPot;

// The win animation of a jackpot, made under it while its win is shown: its pictures switched on, its
// lamps flashing, its coin fountains jumping one after another in a loop and its title and amount
// flashing, until the animation is destroyed: by the jackpot, or when the player closes its window.
class JackPotWin : public Component {
public:
    std::string coinsClip;
    // Seconds between fountains, and the pause after the last one.
    float fountainGap = 0.5f, loopPause = 2.0f;
    float flashPeriod = 0.6f;

    JackPot* Jackpot() const { return jp_.get(); }
    // Fountain jumps so far.
    int Jumps() const { return jumps_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Routine FountainLoop();
    void SetTextAlpha(float alpha);
    Weak<JackPot> jp_;
    // The jackpot's window has been seen open: once it has gone, so does this animation.
    bool windowSeen_ = false;
    int jumps_ = 0;
    double startTime_ = 0;
};

}  // namespace Norq
