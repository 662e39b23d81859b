#pragma once
#include <memory>
#include <string>

struct Mix_Chunk;

namespace Norq {

// A sound loaded into memory (WAV or OGG from the asset folders, e.g. "sounds/spin.wav"). Clips are
// shared and cached by name. Without an open audio device a WAV clip still knows its length, so the
// game times its sounds the same way when it is silent.
class AudioClip {
public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Null (reported in the log) when the file is missing or cannot be read. Load clips after the
    // audio device was opened, or they stay silent.
    static std::shared_ptr<AudioClip> Load(const std::string& assetName);

    const std::string& name() const { return name_; }
    // Seconds.
    float length() const { return length_; }
    Mix_Chunk* chunk() const { return chunk_; }

private:
    AudioClip() = default;
    std::string name_;
    float length_ = 0;
    Mix_Chunk* chunk_ = nullptr;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace Norq
