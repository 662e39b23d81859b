#pragma once
#include "platform/Component.h"

namespace NorqFW {

// Places the sectors under the wheel body on a circle, clockwise from the top.
class SetTextPosition : public Norq::Component {
public:
    float dist = 2.5f;
    // Sector i at 90 - i * 360/n degrees, turned to that angle.
    void SetPostion();
};

}  // namespace NorqFW
