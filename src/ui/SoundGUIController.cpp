/*
 * Waits for the sound manager, subscribes to its events and then raises the Load events once, so
 * that the screen gets its starting state. The toggles and setters go straight to the manager, and
 * the resulting changes come back through its events. The screen is told "on" only when the switch
 * is on and the volume is above zero.
 */
#include "ui/SoundGUIController.h"

namespace Norq {

void SoundGUIController::Start() {
    StartCoroutine(WaitForManager());
}

Routine SoundGUIController::WaitForManager() {
    while (!SoundMaster::Instance()) co_await NextFrame{};
    SoundMaster* s = SoundMaster::Instance();
    // Remembered so that OnDestroy disconnects from the manager that was joined here, even if
    // Instance() gives another by then.
    subscribed_ = Weak<SoundMaster>(s);
    // The handlers hold weak references, so a call after either object is gone does nothing.
    const Weak<SoundGUIController> self(this);
    const Weak<SoundMaster> sm(s);
    s->ChangeVolumeEvent.Connect(this, [self](float v) {
        if (self) self->ChangeVolumeEvent(v);
    });
    s->ChangeVolumeMusicEvent.Connect(this, [self](float v) {
        if (self) self->ChangeMusicVolumeEvent(v);
    });
    // The argument tells only whether the volume is above zero, so the switch is checked too:
    // raising the volume from 0 with the sound switched off still relays false.
    s->VolumeOnEvent.Connect(this, [self, sm](bool on) {
        if (self && sm) self->SoundOnOffEvent(on && sm->SoundOn());
    });
    s->VolumeMusicOnEvent.Connect(this, [self, sm](bool on) {
        if (self && sm) self->MusicOnOffEvent(on && sm->MusicOn());
    });
    s->ChangeSoundOnEvent.Connect(this, [self, sm](bool on) {
        if (self && sm) self->SoundOnOffEvent(on && sm->Volume() > 0);
    });
    s->ChangeMusicOnEvent.Connect(this, [self, sm](bool on) {
        if (self && sm) self->MusicOnOffEvent(on && sm->VolumeMusic() > 0);
    });
    LoadVolumeEvent(s->Volume());
    LoadMusicVolumeEvent(s->VolumeMusic());
    LoadSoundOnEvent(s->SoundOn() && s->Volume() > 0);
    LoadMusicOnEvent(s->MusicOn() && s->VolumeMusic() > 0);
}

void SoundGUIController::OnDestroy() {
    if (SoundMaster* s = subscribed_.get()) {
        s->ChangeVolumeEvent.Disconnect(this);
        s->ChangeVolumeMusicEvent.Disconnect(this);
        s->VolumeOnEvent.Disconnect(this);
        s->VolumeMusicOnEvent.Disconnect(this);
        s->ChangeSoundOnEvent.Disconnect(this);
        s->ChangeMusicOnEvent.Disconnect(this);
    }
}

void SoundGUIController::ToggleMusik() {
    if (SoundMaster* s = SoundMaster::Instance()) s->SetMusic(!s->MusicOn());
}

void SoundGUIController::ToggleSound() {
    if (SoundMaster* s = SoundMaster::Instance()) s->SetSound(!s->SoundOn());
}

void SoundGUIController::SetVolume(float volume) {
    if (SoundMaster* s = SoundMaster::Instance()) s->SetVolume(volume);
}

void SoundGUIController::SetMusicVolume(float volume) {
    if (SoundMaster* s = SoundMaster::Instance()) s->SetVolumeMusic(volume);
}

}  // namespace Norq
