#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioClip.h"

namespace Norq {

// The sound output on SDL2_mixer: one looping music channel and a bounded pool of effect channels.
// Opening never fails: it tries the default output, then SDL's "dummy" driver (mixes into nothing),
// and else stays silent; the game behaves the same in all three cases.
//
// Channels are addressed by handles that go stale when the channel is reused, so a source that lost
// its channel cannot stop someone else's sound.
class AudioDevice {
public:
    struct Options {
        int effectChannels = 16;
        int frequency = 44100;
    };
    struct Handle {
        int channel = -1;
        std::uint32_t generation = 0;
        bool valid() const { return channel >= 0; }
    };

    static std::unique_ptr<AudioDevice> Open(const Options& options);
    static std::unique_ptr<AudioDevice> Open() { return Open(Options{}); }
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // The running engine's device: the one opened last during its run that still exists, or null.
    static AudioDevice* Current();

    // No mixer at all: nothing is heard, but clips are still timed.
    bool silent() const { return silent_; }
    // The SDL audio driver in use ("pulseaudio", "alsa", "dummy", ...), or "none".
    const std::string& driver() const { return driver_; }
    int effectChannels() const { return static_cast<int>(effects_.size()); }
    int activeEffects() const;

    // An effect on a free pool channel; an invalid handle when the pool is full or the device silent.
    Handle PlayEffect(const AudioClip& clip, float volume, bool loop);
    // Music on its own channel; starting music stops the music that played before.
    Handle PlayMusic(const AudioClip& clip, float volume, bool loop = true);
    void Stop(Handle h);
    void SetVolume(Handle h, float volume);
    bool IsPlaying(Handle h) const;
    void StopAllEffects();
    void StopMusic();

    float masterVolume() const { return master_; }
    void SetMasterVolume(float volume);

private:
    AudioDevice() = default;
    struct Slot {
        std::uint32_t generation = 0;
        float volume = 1;
        bool busy = false;
    };
    Slot* SlotOf(Handle h);
    const Slot* SlotOf(Handle h) const;
    void ApplyVolume(int channel, float volume);

    bool silent_ = true;
    bool audioStarted_ = false;
    std::string driver_ = "none";
    Slot music_;
    std::vector<Slot> effects_;  // channel i + 1
    float master_ = 1;
    AudioDevice* previous_ = nullptr;
};

}  // namespace Norq
