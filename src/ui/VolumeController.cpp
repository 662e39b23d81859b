/*
 * Connects the volume controls to SoundMaster: a coroutine waits for it, shows the stored volumes
 * and subscribes to its change event, while clicks and drags are passed on as requests.
 */
#include "ui/VolumeController.h"

namespace Norq {

void VolumeController::Start() {
    StartCoroutine(WaitForManager());
}

Routine VolumeController::WaitForManager() {
    while (!SoundMaster::Instance()) co_await NextFrame{};
    SoundMaster* s = SoundMaster::Instance();
    // Remembers the instance connected to, so that OnDestroy disconnects from that one and does
    // nothing if the wait never finished.
    subscribed_ = Weak<SoundMaster>(s);
    if (PSlider* p = volumeSlider.get()) p->SetFillAmount(s->Volume());
    // Showing the stored value is not a change by the player.
    if (UISlider* t = volumeTouchSlider.get()) t->SetValueWithoutNotify(s->Volume());
    if (UISlider* t = musicVolumeTouchSlider.get()) t->SetValueWithoutNotify(s->VolumeMusic());
    // The weak reference keeps the callback from reaching a destroyed controller.
    s->ChangeVolumeEvent.Connect(this, [self = Weak<VolumeController>(this)](float v) {
        if (self) self->ChangeVolumeHandler(v);
    });
}

void VolumeController::OnDestroy() {
    if (SoundMaster* s = subscribed_.get()) s->ChangeVolumeEvent.Disconnect(this);
}

void VolumeController::ChangeVolumeHandler(float volume) {
    if (PSlider* p = volumeSlider.get()) p->SetFillAmount(volume);
}

// The click does not move the gauge itself; ChangeVolumeHandler does that when the event arrives.
void VolumeController::VolumePlusButton_Click() {
    if (SoundMaster* s = SoundMaster::Instance()) s->SetVolume(s->Volume() + 0.1f);
}

void VolumeController::VolumeMinusButton_Click() {
    if (SoundMaster* s = SoundMaster::Instance()) s->SetVolume(s->Volume() - 0.1f);
}

void VolumeController::SetVolume(float volume) {
    if (SoundMaster* s = SoundMaster::Instance()) s->SetVolume(volume);
}

void VolumeController::SetMusicVolume(float volume) {
    if (SoundMaster* s = SoundMaster::Instance()) s->SetVolumeMusic(volume);
}

}  // namespace Norq
