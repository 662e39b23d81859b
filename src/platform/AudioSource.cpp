/*
 * Keeps a sound's own clock beside the mixer. Play() hands the clip to the current device and
 * keeps the handle, while Update() advances time_ and decides when the clip is over. The mixer is
 * not asked, so a source that got no channel passes through the same states.
 */
#include "platform/AudioSource.h"

#include <algorithm>

#include "platform/Time.h"

namespace Norq {

AudioSource::~AudioSource() {
    if (playing_) Stop();
}

void AudioSource::OnValidate() {
    volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Play() {
    Stop();
    if (!clip) return;
    playing_ = true;
    time_ = 0;
    appliedVolume_ = mute ? 0 : volume;
    if (AudioDevice* d = AudioDevice::Current())
        handle_ =
            music ? d->PlayMusic(*clip, appliedVolume_, loop) : d->PlayEffect(*clip, appliedVolume_, loop);
}

void AudioSource::Stop() {
    if (AudioDevice* d = AudioDevice::Current(); d && handle_.valid()) d->Stop(handle_);
    handle_ = {};
    playing_ = false;
    time_ = 0;
}

// Makes edits to volume and mute heard while playing, calling the device only on a change.
void AudioSource::SyncVolume() {
    const float v = mute ? 0 : std::clamp(volume, 0.0f, 1.0f);
    if (v == appliedVolume_) return;
    appliedVolume_ = v;
    if (AudioDevice* d = AudioDevice::Current(); d && handle_.valid()) d->SetVolume(handle_, v);
}

void AudioSource::Update() {
    if (!playing_) return;
    SyncVolume();
    time_ += Time::unscaledDeltaTime();
    const float length = clip ? clip->length() : 0;
    // With a 2 second loop, 4.5 wraps to 0.5. The length check keeps the while from running
    // forever; a clip of length 0 stops at its first Update, looping or not.
    if (loop && length > 0) {
        while (time_ >= length) time_ -= length;
    } else if (time_ >= length) {
        Stop();
    }
}

bool AudioSource::PlayOneShot(const AudioClip& clip, float volume) {
    AudioDevice* d = AudioDevice::Current();
    return d && d->PlayEffect(clip, std::clamp(volume, 0.0f, 1.0f), false).valid();
}

}  // namespace Norq
