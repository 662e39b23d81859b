#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/AdService.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace Norq {

class GameObject;
class UIButton;
class UIText;
class LocalAdService;

struct LocalAdOptions {
    // How long a load takes, in seconds of the frame clock.
    double loadSeconds = 2;
    // Share of the loads that fail, from 0 to 1 (drawn from the service's own generator).
    double failRate = 0;
    // Decides every load in place of failRate: true makes it fail (tests script a pattern with it).
    std::function<bool(const std::string& unit)> failLoad;
    // The generator's seed: the house network never draws from the game's own random stream.
    std::uint64_t seed = 1;
    // Seconds before an interstitial can be closed, and before a rewarded ad has earned its reward.
    float interCountdown = 3;
    float rewardCountdown = 5;
    // Over every canvas of the scenes and their windows.
    int sortingOrder = 30000;
    // Draws the ad's picture into its full-screen stage (the format tells which unit shows); empty: a
    // plain card.
    std::function<void(GameObject* stage, AdService::Format format)> creative;
};

// Steps the house network with the frames; it lives on the network's own object, kept across loads.
class LocalAdDriver : public Component {
public:
    void Update() override;
    LocalAdService* service = nullptr;
};

// The built-in house-ad network: it advertises the game's own machines. Loads complete after a delay
// or fail as told; a shown ad covers the whole screen on a canvas of its own (kept across scene
// loads) and holds all input until it closes: a countdown ("Close in 3", "Reward in 5"), then a close
// button. The back key closes it at any time; a rewarded ad closed before its countdown ran out
// grants nothing.
class LocalAdService final : public AdService {
public:
    explicit LocalAdService(LocalAdOptions options = {});
    ~LocalAdService() override;
    LocalAdService(const LocalAdService&) = delete;
    LocalAdService& operator=(const LocalAdService&) = delete;

    void SetInitializedHandler(std::function<void()> handler) override;
    void SetSdkKey(const std::string& key) override { sdkKey_ = key; }
    void SetUserId(const std::string& userId) override { userId_ = userId; }
    void Initialize() override;
    void SetConsent(bool given) override { consent_ = given; }

    void SetHandlers(const std::string& unit, Format format, AdUnitHandlers handlers) override;
    void Load(const std::string& unit) override;
    bool IsReady(const std::string& unit) const override;
    void Show(const std::string& unit) override;

    // Moves the network on by this many seconds: due answers, loads, the shown ad's countdown.
    void Tick(double seconds);

    bool Showing() const;
    // The shown ad's close button: null while no ad shows; inactive until its countdown ran out.
    UIButton* CloseButton() const;
    const std::string& CountdownText() const;
    // The player leaves the shown ad (its close button, the back key).
    void Close();

    const std::string& sdkKey() const { return sdkKey_; }
    const std::string& userId() const { return userId_; }
    bool consent() const { return consent_; }
    bool initialized() const { return initialized_; }
    LocalAdOptions& options() { return options_; }

private:
    struct Unit {
        Format format = Format::Interstitial;
        AdUnitHandlers handlers;
        bool ready = false;
        bool loading = false;
        double loadLeft = 0;
    };
    struct Shown {
        std::string unit;
        Format format = Format::Interstitial;
        double left = 0;
        bool countedDown = false;
        Weak<GameObject> root;
        Weak<GameObject> band;
        Weak<UIText> countdown;
        Weak<UIButton> close;
    };

    void Post(std::function<void()> answer);
    bool DrawFailure(const std::string& unit);
    void EnsureDriver();
    void BuildScreen(Shown& shown);
    void UpdateCountdown();

    LocalAdOptions options_;
    std::mt19937_64 random_;
    std::string sdkKey_, userId_;
    bool consent_ = false;
    bool initialized_ = false;
    std::function<void()> initializedHandler_;
    std::map<std::string, Unit> units_;
    std::vector<std::function<void()>> posted_;
    bool showing_ = false;
    // Input stays held for the rest of the frame in which the ad closed: the tap or back key that
    // closed it must not reach the scene.
    bool releaseCapture_ = false;
    long long closedFrame_ = -1;
    Shown shown_;
    std::string noText_;
    Weak<LocalAdDriver> driver_;
};

}  // namespace Norq
