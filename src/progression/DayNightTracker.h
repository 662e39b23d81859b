#pragma once
#include "platform/Component.h"
#include "platform/Event.h"
#include "progression/GlobalTimer.h"

namespace Norq {

// Tells the scene when the local clock passes from day (5:00 to 23:59) to night and back.
class DayNightTracker : public Component {
public:
    Event<> DayEvent;
    Event<> NightEvent;
    DateTime dateTime = 0;
    float checkPeriod = 1;
    float nextCheck = 0;
    bool isDay = true;

    bool IsDay();

    void Start() override;
    void Update() override;
};

}  // namespace Norq
