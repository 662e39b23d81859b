#pragma once
#include "platform/Component.h"

namespace NorqFW {

// The pointer's wobble: while enabled, every degree the wheel turns (speed, fed each frame) pushes
// the pointer aside until the next peg passes it, when it snaps back and clicks.
class PointerAnimator : public Norq::Component {
public:
    float speed = 0;
    // Degrees of wheel turn between two pegs, and how far a peg pushes the pointer.
    float pegSpacing = 22.5f;
    float amplitude = 16;
    // +1 or -1: which way the pegs push, set from the wheel's direction.
    float direction = 1;

    void Update() override;
    void ResetAngles();
    float Angle() const { return angle_; }
    int PegsPassed() const { return pegs_; }

private:
    float phase_ = 0;
    float angle_ = 0;
    int pegs_ = 0;
};

}  // namespace NorqFW
