/*
 * Looks up the wheel and its win sector once, at Start, and plays only when there is a sector.
 */
#include "wheel/WinSectorBehavior.h"

#include "platform/GameObject.h"
#include "wheel/Sector.h"
#include "wheel/WheelController.h"

namespace Norq {

void WinSectorBehavior::Start() {
    wheel_ = GetComponentInParent<NorqFW::WheelController>();
    if (NorqFW::WheelController* w = wheel_.get()) winSector_ = w->WinSector();
    if (winSector_) PlayWin();
}

}  // namespace Norq
