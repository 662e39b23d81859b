#pragma once
#include "platform/AudioClip.h"
#include "platform/AudioDevice.h"
#include "platform/Component.h"

namespace Norq {

// A sound channel on a scene object. Play() starts the clip (looping with loop); it plays until it
// ends, is stopped, or its object is disabled or destroyed. Playback is timed on the engine's real
// frame time, so isPlaying() means the same with and without a sound card. A music source uses the
// device's music channel, effects take a channel from the pool (when the pool is full the source
// still plays, unheard).
class AudioSource : public Component {
public:
    AudioClipPtr clip;
    bool loop = false;
    float volume = 1;
    bool mute = false;
    bool playOnAwake = false;
    bool music = false;

    ~AudioSource() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnValidate() override;

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // Seconds into the clip.
    float time() const { return time_; }

    // Fire and forget on the pool, at a volume; false when it was not heard (no device, pool full).
    static bool PlayOneShot(const AudioClip& clip, float volume = 1);

private:
    void SyncVolume();
    AudioDevice::Handle handle_;
    bool playing_ = false;
    float time_ = 0;
    float appliedVolume_ = -1;
};

}  // namespace Norq
