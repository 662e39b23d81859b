/*
 * Turns an asset name into a shared sound that lives as long as someone holds it. Load() looks in
 * the engine's cache first, then checks the name, finds the file and decodes it, through the mixer
 * when a device is mixing and through plain SDL when not. The length it works out is what
 * AudioSource times playback by.
 */
#include "platform/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>

#include "platform/Assets.h"
#include "platform/AudioDevice.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace Norq {

AudioClip::~AudioClip() {
    if (chunk_) Mix_FreeChunk(chunk_);
}

namespace {
struct ClipCache {
    // Weak entries do not keep a clip alive; an expired one is loaded anew.
    std::map<std::string, std::weak_ptr<AudioClip>> clips;
};
}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& assetName) {
    auto& cache = Engine::Current().Service<ClipCache>().clips;
    AudioDevice* device = AudioDevice::Current();
    const bool mixing = device && !device->silent();
    // A clip loaded in silence has no chunk, so once a device mixes it is loaded again and
    // replaces the cache entry; earlier holders keep the soundless one.
    if (auto it = cache.find(assetName); it != cache.end())
        if (auto clip = it->second.lock(); clip && (clip->chunk_ || !mixing)) return clip;
    if (!Assets::IsSafeName(assetName)) {
        Log::Error("Sound name is not an asset name: " + assetName);
        return nullptr;
    }
    const std::string path = Assets::Find(assetName);
    if (path.empty()) {
        Log::Error("Sound not found: " + assetName);
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = assetName;
    if (mixing) {
        clip->chunk_ = Mix_LoadWAV(path.c_str());
        if (!clip->chunk_) {
            Log::Error("Sound could not be read: " + assetName + ": " + Mix_GetError());
            return nullptr;
        }
        int freq = 0, channels = 0;
        Uint16 format = 0;
        if (Mix_QuerySpec(&freq, &format, &channels) && freq > 0 && channels > 0) {
            // The mixer has converted the chunk to the device's format, so the device's numbers
            // apply: 176400 bytes at 44100 Hz, 2 channels and 2 bytes a sample make 1 second.
            const int bytes = SDL_AUDIO_BITSIZE(format) / 8;
            clip->length_ =
                static_cast<float>(clip->chunk_->alen) / (static_cast<float>(freq) * channels * bytes);
        }
    } else {
        // Silent: still learn the length, so the game waits for its sounds as it would with them.
        SDL_AudioSpec format;
        Uint8* buf = nullptr;
        Uint32 len = 0;
        if (SDL_LoadWAV(path.c_str(), &format, &buf, &len)) {
            const int bytes = SDL_AUDIO_BITSIZE(format.format) / 8;
            if (format.freq > 0 && format.channels > 0 && bytes > 0)
                clip->length_ =
                    static_cast<float>(len) / (static_cast<float>(format.freq) * format.channels * bytes);
            SDL_FreeWAV(buf);
        }
    }
    cache[assetName] = clip;
    return clip;
}

}  // namespace Norq
