#pragma once
#include <functional>
#include <string>

#include "platform/AdService.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "services/IAds.h"

namespace Norq {

class GameObject;

// The game's one ads component, kept across scene loads: it initialises the ad network, keeps an
// interstitial and a rewarded ad loaded (retrying failed loads after 2, 4, 8 ... 64 s), shows an
// interstitial when the pacing asks for one, and a rewarded ad for the shop, whose reward it hands
// on once. It answers IAds::Instance() unless another service was installed first.
class MyAds : public Component, public IAds {
public:
    static constexpr const char* ConsentKey = "user_consent";
    static constexpr const char* DoNotSellKey = "do_not_sell";
    static constexpr const char* UserId = "USER_ID";
    static constexpr double kOverlaySeconds = 4;

    // The ad units, from the game's ad settings.
    std::string interAdId = AdConfig{}.interAdId;
    std::string rewardAdId = AdConfig{}.rewardAdId;
    std::string sdkKey = AdConfig{}.sdkKey;
    // The "ad is coming" overlay shown before an interstitial.
    Weak<GameObject> bg;
    int retryAttempt = 0;
    bool teste = true;
    int retry2 = 0;
    // What the player earns with the rewarded ad that is on its way; consumed when it runs.
    std::function<void()> action;
    bool debug = false;

    static MyAds* Instance();

    // Claims the one instance (a later copy removes itself); Start then sets up the network.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowInter() override;
    // Interstitial, then the home scene (the lobby); the number is not used.
    void ShowInter(int);
    void ShowReword(std::function<void()> act) override;
    bool isRewardReady() const override;
    void LoadInterstitial();
    void LoadRewardedAd();

    // The delay before the next load after `failures` failed loads in a row: 2^min(6, failures) s.
    static double RetryDelay(int failures);

private:
    void OnInitialized();
    void HandleReward();
    Routine RetryC(double seconds, bool rewarded);
    Routine InterC(bool thenHome);
    void ShowBg(bool on);
    void Say(const std::string& line) const;

    bool claimed_ = false;
    // Interstitial sequences waiting behind the overlay: it stays (and holds the screen) for all.
    int overlays_ = 0;
};

}  // namespace Norq
