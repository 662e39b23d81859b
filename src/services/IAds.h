#pragma once
#include <functional>

namespace Norq {

// The advertisement service as the game uses it. Without an installed service the game talks to a
// silent one that shows nothing and grants nothing.
class IAds {
public:
    virtual ~IAds() { if (instance_ == this) instance_ = nullptr; }

    // The installed service, or the silent one.
    static IAds& Instance();
    static void SetInstance(IAds* ads) { instance_ = ads; }
    static void ClearInstance(const IAds* ads) {
        if (instance_ == ads) instance_ = nullptr;
    }

    virtual void ShowInter() = 0;
    // Calls rewardCallBack once the player has earned the reward.
    virtual void ShowReword(std::function<void()> rewardCallBack) = 0;
    virtual bool isRewardReady() const = 0;

private:
    static inline IAds* instance_ = nullptr;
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

inline IAds& IAds::Instance() {
    static SilentAds silent;
    return instance_ ? *instance_ : silent;
}

}  // namespace Norq
