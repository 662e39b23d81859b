#pragma once
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/UISlider.h"
#include "ui/PSlider.h"
#include "ui/SoundMaster.h"

namespace Norq {

// The volume screen: gauges and draggable sliders for the effect and music volumes, and plus and
// minus buttons that step the effect volume by a tenth.
class VolumeController : public Component {
public:
    Weak<PSlider> volumeSlider;
    Weak<PSlider> musicSlider;
    Weak<UISlider> volumeTouchSlider;
    Weak<UISlider> musicVolumeTouchSlider;

    void Start() override;
    void OnDestroy() override;

    void VolumePlusButton_Click();
    void VolumeMinusButton_Click();
    void SetVolume(float volume);
    void SetMusicVolume(float volume);

private:
    Routine WaitForManager();
    void ChangeVolumeHandler(float volume);
    Weak<SoundMaster> subscribed_;
};

}  // namespace Norq
