#pragma once
#include <memory>

#include "platform/GameObject.h"
#include "platform/Object.h"
#include "ui/ColorFlasher.h"
#include "wheel/WinSectorBehavior.h"

// The win sector's glow: a picture over the sector that pulses until the highlight goes.
class WinLightSector : public Norq::WinSectorBehavior {
public:
    // The glow picture (a sprite or an interface image); its own object when unset.
    Norq::Weak<Norq::GameObject> sR;
    std::unique_ptr<Norq::ColorFlasher> cF;

    void PlayWin() override;
    void Cancel() override;
};
