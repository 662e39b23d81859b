#pragma once
#include "platform/Component.h"
#include "platform/Object.h"

namespace NorqFW {
class Sector;
class WheelController;
}  // namespace NorqFW

namespace Norq {

// The highlight made over the sector that won: it finds its wheel among its parents and plays on the
// wheel's win sector, and stops when it goes.
class WinSectorBehavior : public Component {
public:
    NorqFW::Sector* WinSector() const { return winSector_.get(); }
    NorqFW::WheelController* Wheel() const { return wheel_.get(); }

    void Start() override;
    void OnDestroy() override { Cancel(); }

    virtual void PlayWin() {}
    virtual void Cancel() {}

private:
    Weak<NorqFW::Sector> winSector_;
    Weak<NorqFW::WheelController> wheel_;
};

}  // namespace Norq
