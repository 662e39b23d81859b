#pragma once
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace NorqFW {

class WheelController;

// Runs a wheel that stands alone in a scene: every spin pays the player and the wheel may be spun again.
class WheelStarter : public Norq::Component {
public:
    Norq::Weak<WheelController> wheelController;

    void Start() override { StartCoroutine(StartC()); }

private:
    Norq::Routine StartC();
    Norq::Connection drawn_, result_;
};

}  // namespace NorqFW
