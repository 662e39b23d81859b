#pragma once
#include <string>

#include "platform/Engine.h"

namespace Norq {

// What the game asks of the sound manager; clips are named. The sound manager registers itself as
// the instance; without one every sound is skipped quietly.
class ISoundMaster {
public:
    virtual ~ISoundMaster() { ClearInstance(this); }

    // The running engine's instance.
    static ISoundMaster* Instance() { return Slot().instance; }
    static void SetInstance(ISoundMaster* sound) { Slot().instance = sound; }
    // Leaves the instance alone unless it is this one (also when no engine runs any more).
    static void ClearInstance(const ISoundMaster* sound) {
        if (!Engine::Exists()) return;
        if (auto* s = Engine::Current().FindService<InstanceSlot>(); s && s->instance == sound)
            s->instance = nullptr;
    }

    // An empty clip name plays nothing.
    virtual void PlayClip(float delay, const std::string& clip) = 0;
    virtual void PlayClip(float delay, bool loop, const std::string& clip) = 0;
    virtual void StopAllClip(bool stopMusic) = 0;
    virtual void StopClips(const std::string& clip) = 0;
    virtual void PlayCurrentMusic() = 0;

private:
    struct InstanceSlot {
        ISoundMaster* instance = nullptr;
    };
    static InstanceSlot& Slot() { return Engine::Current().Service<InstanceSlot>(); }
};

}  // namespace Norq
