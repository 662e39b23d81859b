#pragma once
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "ui/SoundMaster.h"

namespace Norq {

// Relays the sound manager's state to a settings screen: the screen binds its sliders and
// switches to these events, and its controls to the operations below.
class SoundGUIController : public Component {
public:
    Event<float> LoadVolumeEvent;
    Event<float> LoadMusicVolumeEvent;
    Event<bool> LoadSoundOnEvent;
    Event<bool> LoadMusicOnEvent;
    Event<float> ChangeVolumeEvent;
    Event<float> ChangeMusicVolumeEvent;
    Event<bool> SoundOnOffEvent;
    Event<bool> MusicOnOffEvent;

    void Start() override;
    void OnDestroy() override;

    void ToggleMusik();
    void ToggleSound();
    void SetVolume(float volume);
    void SetMusicVolume(float volume);

private:
    Routine WaitForManager();
    Weak<SoundMaster> subscribed_;
};

}  // namespace Norq
