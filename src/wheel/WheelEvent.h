#pragma once
#include "platform/Component.h"

namespace NorqFW {

// Small actions for wiring a wheel's events in a scene while it is being set up.
class WheelEvent : public Norq::Component {
public:
    void TestEvent_1();
    void HitEvent_2500000();
    void HitEvent_10000000();
    void ResultEvent();
    void CloseWheel() {}
};

}  // namespace NorqFW
