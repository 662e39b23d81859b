#pragma once
#include "platform/Component.h"

namespace NorqFW {

// Places the object's child lamps on a circle, between the sectors of the wheel.
class LampsPositions : public Norq::Component {
public:
    float dist = 7;
    // Lamp i at 90 - (360/n)/2 - i * 360/n degrees, turned to that angle.
    void SetPostion();
};

}  // namespace NorqFW
