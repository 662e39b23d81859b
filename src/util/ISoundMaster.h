#pragma once
#include <string>

namespace Norq {

// What the game asks of the sound manager; clips are named. The sound manager registers itself as
// the instance; without one every sound is skipped quietly.
class ISoundMaster {
public:
    virtual ~ISoundMaster() {
        if (instance_ == this) instance_ = nullptr;
    }

    static ISoundMaster* Instance() { return instance_; }
    static void SetInstance(ISoundMaster* sound) { instance_ = sound; }
    static void ClearInstance(const ISoundMaster* sound) {
        if (instance_ == sound) instance_ = nullptr;
    }

    // An empty clip name plays nothing.
    virtual void PlayClip(float delay, const std::string& clip) = 0;
    virtual void PlayClip(float delay, bool loop, const std::string& clip) = 0;
    virtual void StopAllClip(bool stopMusic) = 0;
    virtual void StopClips(const std::string& clip) = 0;
    virtual void PlayCurrentMusic() = 0;

private:
    static inline ISoundMaster* instance_ = nullptr;
};

}  // namespace Norq
