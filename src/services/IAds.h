#pragma once
#include <functional>

#include "platform/Engine.h"

namespace Norq {

// The advertisement service as the game uses it. Without an installed service the game talks to a
// silent one that shows nothing and grants nothing.
class IAds {
public:
    virtual ~IAds() { ClearInstance(this); }

    // The running engine's installed service, or its silent one.
    static IAds& Instance();
    static void SetInstance(IAds* ads);
    // Whether a service other than the silent one is installed.
    static bool HasInstance();
    // Leaves the service alone unless it is this one (also when no engine runs any more).
    static void ClearInstance(const IAds* ads);

    virtual void ShowInter() = 0;
    // Calls rewardCallBack once the player has earned the reward.
    virtual void ShowReword(std::function<void()> rewardCallBack) = 0;
    virtual bool isRewardReady() const = 0;

private:
    struct InstanceSlot;
    static InstanceSlot& Slot();
};

// Shows nothing; counts the requests so that pacing can be checked.
class SilentAds final : public IAds {
public:
    void ShowInter() override { ++interRequests; }
    void ShowReword(std::function<void()>) override { ++rewardRequests; }
    bool isRewardReady() const override { return false; }

    int interRequests = 0;
    int rewardRequests = 0;
};

struct IAds::InstanceSlot {
    IAds* instance = nullptr;
    SilentAds silent;
};

inline IAds::InstanceSlot& IAds::Slot() {
    return Engine::Current().Service<InstanceSlot>();
}

inline IAds& IAds::Instance() {
    InstanceSlot& s = Slot();
    return s.instance ? *s.instance : s.silent;
}

inline bool IAds::HasInstance() {
    return Slot().instance != nullptr;
}

inline void IAds::SetInstance(IAds* ads) {
    Slot().instance = ads;
}

inline void IAds::ClearInstance(const IAds* ads) {
    if (!Engine::Exists()) return;
    if (auto* s = Engine::Current().FindService<InstanceSlot>(); s && s->instance == ads)
        s->instance = nullptr;
}

}  // namespace Norq
