/*
 * Turns wheel movement into a sawtooth tilt of the pointer, with one click for a frame that passes
 * a peg.
 */
#include "wheel/PointerAnimator.h"

#include <cmath>

#include "platform/GameObject.h"
#include "wheel/PointerBehavior.h"

namespace NorqFW {

using namespace Norq;

void PointerAnimator::Update() {
    if (pegSpacing <= 0 || speed <= 0) return;
    phase_ += speed;
    bool hit = false;
    // A fast frame can pass several pegs: 50 degrees at a spacing of 22.5 leaves 5 and clicks
    // once.
    while (phase_ >= pegSpacing) {
        phase_ -= pegSpacing;
        hit = true;
    }
    angle_ = direction * amplitude * (phase_ / pegSpacing);
    transform().SetLocalEulerAngles({0, 0, angle_});
    if (hit) {
        ++pegs_;
        if (auto* p = GetComponent<PointerBehavior>()) p->Hithandler();
    }
}

void PointerAnimator::ResetAngles() {
    phase_ = 0;
    angle_ = 0;
    transform().SetLocalEulerAngles({0, 0, 0});
}

}  // namespace NorqFW
