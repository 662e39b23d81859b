#pragma once
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Sprite.h"
#include "ui/LampsFlash.h"

namespace Norq {

// Lamps round a frame: every child picture (a scene sprite or an interface image) is a lamp and gets a
// lit copy of itself, which the flashing sequence switches on and off by lampFlash. Set lampFlash at any
// time; the sequence picks the new mode up after its current step.
class LampsController : public Component {
public:
    SpritePtr lampOn;
    LampsFlash lampFlash = LampsFlash::Random;
    bool cancel = false;

    void Start() override;

    // Lights lamp i for lightDuration (fading in and out over a tenth each); completeCallBack runs when
    // it goes out, or at once when i is no lamp or already lit.
    void EnableLamp(int i, float lightDuration, std::function<void()> completeCallBack);
    void SwitchAll(bool on);
    int LampsCount() const { return static_cast<int>(lampsOn_.size()); }
    int EnabledCount() const { return enabledCount_; }
    bool LampIsOn(int i) const;

private:
    Routine FlashingC();
    void SetAlpha(GameObject* lit, float alpha);
    std::vector<Weak<GameObject>> lampsOn_;
    int enabledCount_ = 0;
    LampsFlash lampFlashOld_ = LampsFlash::Random;
    bool first_ = true;
};

}  // namespace Norq
