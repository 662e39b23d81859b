/*
 * Opens the SDL mixer, falling back to a driver without output or to silence, and plays clips on
 * numbered channels. Channel 0 carries music, and slot i of effects_ stands for channel i + 1.
 * Starting a sound marks its slot busy and raises the slot's generation; the returned handle
 * carries channel and generation, and Stop, SetVolume and IsPlaying resolve it through SlotOf
 * before they touch the mixer. Each opened device takes the engine's CurrentDevice entry and
 * remembers the one it displaced.
 */
#include "platform/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace Norq {

namespace {
constexpr int kMusicChannel = 0;

// The device the running engine's sources play on: the one opened last that still exists.
struct CurrentDevice {
    AudioDevice* device = nullptr;
};

// The sound library of Linux prints its own complaints to stderr while the audio system probes a
// machine without a sound card. The game reports a missing device itself, so those lines are muted.
#ifndef __EMSCRIPTEN__
void IgnoreAlsaComplaint(const char*, int, const char*, int, const char*, ...) {}
#endif

// Must run before SDL starts its audio subsystem, since that is when the probing happens. The
// static initialiser does the work once per process, and without the library or the symbol nothing
// changes.
void QuietAlsaProbing() {
#ifndef __EMSCRIPTEN__
    static const bool done = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (!alsa) return true;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
            set(&IgnoreAlsaComplaint);
        return true;  // the library stays loaded, so the handler stays in place
    }();
    (void)done;
#endif
}

bool TryOpen(int frequency) {
    QuietAlsaProbing();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // Every clip of the game is mono and none is panned: mixing in mono keeps each loaded clip at half
    // the bytes, and a stereo output still plays it on both sides.
    if (Mix_OpenAudio(frequency, MIX_DEFAULT_FORMAT, 1, 1024) == 0) return true;
    // Gives back the reference taken above, so a failed try leaves nothing open and the next one
    // starts the subsystem with the driver hint set by then.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}
}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(const Options& options) {
    CurrentDevice& current = Engine::Current().Service<CurrentDevice>();
    std::unique_ptr<AudioDevice> d(new AudioDevice());
    const int pool = std::clamp(options.effectChannels, 1, 64);
    bool open = TryOpen(options.frequency);
    if (!open) {
        const char* before = SDL_GetHint(SDL_HINT_AUDIODRIVER);
        // Copied because changing the hint can free the string SDL handed out. The old hint is put
        // back after the try, so later openings are not forced onto the dummy driver.
        const std::string saved = before ? before : "";
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        open = TryOpen(options.frequency);
        SDL_SetHint(SDL_HINT_AUDIODRIVER, saved.empty() ? nullptr : saved.c_str());
        if (open) Log::Info("Sound: no audio output found, mixing into the dummy driver");
    }
    if (open) {
        d->audioStarted_ = true;
        d->silent_ = false;
        const char* name = SDL_GetCurrentAudioDriver();
        d->driver_ = name ? name : "unknown";
        Mix_Init(MIX_INIT_OGG);
        Mix_AllocateChannels(pool + 1);
        Mix_ReserveChannels(1);  // the music channel is never taken for effects
    } else {
        Log::Info("Sound: no audio device, the game plays silently");
    }
    d->effects_.resize(static_cast<std::size_t>(pool));
    d->previous_ = current.device;
    current.device = d.get();
    return d;
}

AudioDevice::~AudioDevice() {
    if (Engine::Exists())
        if (auto* current = Engine::Current().FindService<CurrentDevice>();
            current && current->device == this)
            current->device = previous_;
    if (audioStarted_) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

AudioDevice* AudioDevice::Current() {
    auto* current = Engine::Current().FindService<CurrentDevice>();
    return current ? current->device : nullptr;
}

// A handle {3, 5} looks at effects_[2] and matches only while that slot is busy at generation 5;
// once the channel is reused the generation is 6 and the result is null. A default handle has
// channel -1, giving index -2, which the range check rejects.
AudioDevice::Slot* AudioDevice::SlotOf(Handle h) {
    if (h.channel == kMusicChannel)
        return music_.generation == h.generation && music_.busy ? &music_ : nullptr;
    const int i = h.channel - 1;
    if (i < 0 || i >= static_cast<int>(effects_.size())) return nullptr;
    Slot& s = effects_[static_cast<std::size_t>(i)];
    return s.generation == h.generation && s.busy ? &s : nullptr;
}

const AudioDevice::Slot* AudioDevice::SlotOf(Handle h) const {
    return const_cast<AudioDevice*>(this)->SlotOf(h);
}

// Scales by the master volume into the mixer's 0..128: 0.5 at master 0.5 gives 32. The lower clamp
// matters because Mix_Volume takes a negative value as a query and would leave the level
// unchanged.
void AudioDevice::ApplyVolume(int channel, float volume) {
    if (silent_) return;
    Mix_Volume(channel,
               static_cast<int>(std::lround(std::clamp(volume * master_, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

int AudioDevice::activeEffects() const {
    int n = 0;
    for (std::size_t i = 0; i < effects_.size(); ++i)
        if (effects_[i].busy && (silent_ || Mix_Playing(static_cast<int>(i) + 1))) ++n;
    return n;
}

AudioDevice::Handle AudioDevice::PlayEffect(const AudioClip& clip, float volume, bool loop) {
    if (silent_ || !clip.chunk()) return {};
    for (std::size_t i = 0; i < effects_.size(); ++i) {
        const int ch = static_cast<int>(i) + 1;
        Slot& s = effects_[i];
        // A slot whose sound ran out on its own is free again.
        if (s.busy && Mix_Playing(ch)) continue;
        s.busy = true;
        // Raised before the play attempt, so handles from the channel's earlier sound are stale
        // even if this one fails to start.
        ++s.generation;
        s.volume = volume;
        ApplyVolume(ch, volume);
        if (Mix_PlayChannel(ch, clip.chunk(), loop ? -1 : 0) < 0) {
            s.busy = false;
            return {};
        }
        return Handle{ch, s.generation};
    }
    return {};
}

AudioDevice::Handle AudioDevice::PlayMusic(const AudioClip& clip, float volume, bool loop) {
    if (silent_ || !clip.chunk()) return {};
    Mix_HaltChannel(kMusicChannel);
    music_.busy = true;
    ++music_.generation;
    music_.volume = volume;
    ApplyVolume(kMusicChannel, volume);
    if (Mix_PlayChannel(kMusicChannel, clip.chunk(), loop ? -1 : 0) < 0) {
        music_.busy = false;
        return {};
    }
    return Handle{kMusicChannel, music_.generation};
}

void AudioDevice::Stop(Handle h) {
    if (Slot* s = SlotOf(h)) {
        s->busy = false;
        if (!silent_) Mix_HaltChannel(h.channel);
    }
}

void AudioDevice::SetVolume(Handle h, float volume) {
    if (Slot* s = SlotOf(h)) {
        s->volume = volume;
        ApplyVolume(h.channel, volume);
    }
}

// A slot stays busy after its sound runs out, so the mixer has the last word.
bool AudioDevice::IsPlaying(Handle h) const {
    return SlotOf(h) && !silent_ && Mix_Playing(h.channel);
}

void AudioDevice::StopAllEffects() {
    for (std::size_t i = 0; i < effects_.size(); ++i) {
        effects_[i].busy = false;
        if (!silent_) Mix_HaltChannel(static_cast<int>(i) + 1);
    }
}

void AudioDevice::StopMusic() {
    music_.busy = false;
    if (!silent_) Mix_HaltChannel(kMusicChannel);
}

// Slots hold the unscaled volume, so repeated changes do not compound: 0.8 at master 0.5 plays at
// 51 of 128, and at master 1 again it plays at 102.
void AudioDevice::SetMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
    if (music_.busy) ApplyVolume(kMusicChannel, music_.volume);
    for (std::size_t i = 0; i < effects_.size(); ++i)
        if (effects_[i].busy) ApplyVolume(static_cast<int>(i) + 1, effects_[i].volume);
}

}  // namespace Norq
