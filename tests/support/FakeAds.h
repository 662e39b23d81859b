#pragma once
#include <functional>

#include "services/IAds.h"

namespace Norq::Testing {

// A rewarded-ad service for tests: ready or not, and granting its reward a set number of times per
// show (0: the player closed the ad early, 2: a network that reports one reward twice). Installed
// while it lives.
class FakeAds final : public IAds {
public:
    explicit FakeAds(bool isReady = true, int grantsPerShow = 1) : ready(isReady), grants(grantsPerShow) {
        IAds::SetInstance(this);
    }

    void ShowInter() override {}
    void ShowReword(std::function<void()> rewardCallBack) override {
        if (!ready) {
            ++requests;
            return;
        }
        ++shows;
        for (int i = 0; i < grants; ++i) rewardCallBack();
    }
    bool isRewardReady() const override { return ready; }

    bool ready;
    int grants;
    int requests = 0;
    int shows = 0;
};

}  // namespace Norq::Testing
