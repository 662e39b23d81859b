#pragma once
#include <functional>
#include <memory>
#include <string>

namespace Norq {

// The game's ad settings: which network account and ad units it plays, and where its privacy page is.
struct AdConfig {
    std::string sdkKey = "norq-house-7f3a91c2";
    std::string interAdId = "norq_inter_lobby";
    std::string rewardAdId = "norq_reward_coins";
    std::string privacyPolicyUrl = "https://norq.games/privacy";
};

// What an ad network tells the game about one ad unit. Every role may be left empty.
struct AdUnitHandlers {
    std::function<void(const std::string& unit)> loaded;
    std::function<void(const std::string& unit, int errorCode)> loadFailed;
    std::function<void(const std::string& unit)> displayed;
    std::function<void(const std::string& unit)> clicked;
    // The player closed the ad.
    std::function<void(const std::string& unit)> hidden;
    std::function<void(const std::string& unit, int errorCode)> displayFailed;
    // Rewarded units only.
    std::function<void(const std::string& unit, double revenue)> revenuePaid;
    std::function<void(const std::string& unit)> rewardReceived;
};

// An ad-mediation network as the game uses it: initialised once with an account key and a user, then
// per ad unit load, is-ready and show, with the answers arriving later through the unit's handlers
// (never from inside the call that caused them, so a handler may load or show again).
//
// The running engine holds one (Install / Current); until one is installed the silent one answers.
class AdService {
public:
    enum class Format { Interstitial, Rewarded };

    virtual ~AdService() = default;

    virtual void SetInitializedHandler(std::function<void()> handler) = 0;
    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void Initialize() = 0;
    // The player's answer on the consent screen: without consent the network must not personalise.
    virtual void SetConsent(bool given) = 0;

    virtual void SetHandlers(const std::string& unit, Format format, AdUnitHandlers handlers) = 0;
    virtual void Load(const std::string& unit) = 0;
    virtual bool IsReady(const std::string& unit) const = 0;
    virtual void Show(const std::string& unit) = 0;

    // The running engine's network.
    static AdService& Current();
    // Replaces the running engine's network (it lives as long as the engine); returns it.
    static AdService& Install(std::unique_ptr<AdService> service);
};

// For runs without ads (headless machine sessions, tests that only need the scenes): initialises, and
// never has an ad to show.
class SilentAdService final : public AdService {
public:
    void SetInitializedHandler(std::function<void()> handler) override { initialized_ = std::move(handler); }
    void SetSdkKey(const std::string&) override {}
    void SetUserId(const std::string&) override {}
    void Initialize() override;
    void SetConsent(bool given) override { consent = given; }
    void SetHandlers(const std::string&, Format, AdUnitHandlers) override {}
    void Load(const std::string&) override { ++loads; }
    bool IsReady(const std::string&) const override { return false; }
    void Show(const std::string&) override {}

    int loads = 0;
    bool consent = false;

private:
    std::function<void()> initialized_;
};

}  // namespace Norq
