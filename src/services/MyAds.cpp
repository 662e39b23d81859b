/*
 * Awake settles which copy is the live one, and Start hands the network its settings and waits for
 * it to report ready. OnInitialized then registers the handlers of both ad units and asks for the
 * first loads. From there the handlers drive the cycle: a failure schedules a retry, and a closed
 * or failed show loads the next ad. Interstitials run through the InterC coroutine, while a
 * rewarded ad leaves its callback in action until HandleReward takes it.
 */
#include "services/MyAds.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"

namespace Norq {

namespace {
struct MyAdsInstance {
    Weak<MyAds> instance;
};
// "HomeScene" of the interstitial-then-home sequence is the lobby.
constexpr int kHomeScene = 1;
}  // namespace

// Null before the first Awake and after the live copy is destroyed.
MyAds* MyAds::Instance() {
    return Engine::Current().Service<MyAdsInstance>().instance.get();
}

// Callers count the failure first, so the first retry waits 2 s and the third 8 s; from the sixth
// on it stays at 64 s.
double MyAds::RetryDelay(int failures) {
    return std::pow(2.0, std::min(6, std::max(0, failures)));
}

void MyAds::Awake() {
    auto& slot = Engine::Current().Service<MyAdsInstance>().instance;
    if (MyAds* other = slot.get(); other && other != this) {
        // The copy of a later visit to the start scene goes; the network stays with the first one,
        // whose handlers are the ones it calls.
        Destroy(this);
        return;
    }
    // Set only on the copy that stays; Start and OnDestroy test it, so a rejected copy neither
    // sets up the network nor touches the shared slot.
    claimed_ = true;
    ShowBg(false);
    slot = Weak<MyAds>(this);
    DontDestroyOnLoad(gameObject());
    if (!IAds::HasInstance()) IAds::SetInstance(this);
}

void MyAds::Start() {
    // After the scene's builder has set the units and the key.
    if (!claimed_) return;
    ShowBg(false);
    AdService& ads = AdService::Current();
    // The network's handlers hold a weak reference, so a report that comes after this component is
    // gone does nothing.
    const Weak<MyAds> self(this);
    // The handler goes in before Initialize, so that the report of readiness finds it.
    ads.SetInitializedHandler([self] {
        if (MyAds* me = self.get()) me->OnInitialized();
    });
    ads.SetSdkKey(sdkKey);
    ads.SetUserId(UserId);
    ads.Initialize();
}

void MyAds::OnDestroy() {
    if (!claimed_) return;
    Input::Release(this);
    auto& slot = Engine::Current().Service<MyAdsInstance>().instance;
    if (slot.Is(this)) slot.reset();
    IAds::ClearInstance(this);
}

void MyAds::OnInitialized() {
    const Weak<MyAds> self(this);
    AdService& ads = AdService::Current();
    AdUnitHandlers inter;
    // A successful load ends the row of failures, so the next failure starts again at 2 s. The
    // rewarded unit keeps its own count in retry2.
    inter.loaded = [self](const std::string&) {
        if (MyAds* me = self.get()) me->retryAttempt = 0;
    };
    inter.loadFailed = [self](const std::string&, int code) {
        MyAds* me = self.get();
        if (!me) return;
        ++me->retryAttempt;
        const double delay = RetryDelay(me->retryAttempt);
        me->Say("Interstitial failed to load (" + std::to_string(code) + "), next try in " +
                std::to_string(static_cast<int>(delay)) + " s");
        me->StartCoroutine(me->RetryC(delay, false));
    };
    // A shown ad is used up, so closing it is the moment to fetch the next one.
    inter.hidden = [self](const std::string&) {
        if (MyAds* me = self.get()) me->LoadInterstitial();
    };
    inter.displayFailed = [self](const std::string&, int) {
        if (MyAds* me = self.get()) me->LoadInterstitial();
    };
    inter.displayed = [self](const std::string& unit) {
        if (MyAds* me = self.get()) me->Say("Interstitial shown: " + unit);
    };
    inter.clicked = [self](const std::string& unit) {
        if (MyAds* me = self.get()) me->Say("Interstitial clicked: " + unit);
    };
    // Registered before the load is requested, so the result of the first load is not lost.
    ads.SetHandlers(interAdId, AdService::Format::Interstitial, std::move(inter));
    LoadInterstitial();

    AdUnitHandlers reward;
    reward.loaded = [self](const std::string&) {
        if (MyAds* me = self.get()) me->retry2 = 0;
    };
    reward.loadFailed = [self](const std::string&, int code) {
        MyAds* me = self.get();
        if (!me) return;
        ++me->retry2;
        const double delay = RetryDelay(me->retry2);
        me->Say("Rewarded ad failed to load (" + std::to_string(code) + "), next try in " +
                std::to_string(static_cast<int>(delay)) + " s");
        me->StartCoroutine(me->RetryC(delay, true));
    };
    reward.hidden = [self](const std::string&) {
        if (MyAds* me = self.get()) me->LoadRewardedAd();
    };
    reward.displayFailed = [self](const std::string&, int) {
        MyAds* me = self.get();
        if (!me) return;
        // That show is over without a reward: nothing that arrives later may pay for it.
        me->action = nullptr;
        me->LoadRewardedAd();
    };
    reward.displayed = [self](const std::string& unit) {
        if (MyAds* me = self.get()) me->Say("Rewarded ad shown: " + unit);
    };
    reward.clicked = [self](const std::string& unit) {
        if (MyAds* me = self.get()) me->Say("Rewarded ad clicked: " + unit);
    };
    reward.revenuePaid = [self](const std::string& unit, double revenue) {
        if (MyAds* me = self.get())
            me->Say("Rewarded ad revenue " + std::to_string(revenue) + " from " + unit);
    };
    reward.rewardReceived = [self](const std::string&) {
        if (MyAds* me = self.get()) me->HandleReward();
    };
    ads.SetHandlers(rewardAdId, AdService::Format::Rewarded, std::move(reward));
    LoadRewardedAd();
}

void MyAds::HandleReward() {
    // Run once: a network that reports the same reward twice must not pay it twice.
    std::function<void()> earned = std::move(action);
    // A moved-from std::function has an unspecified state, hence the explicit reset. It comes
    // before the call so that a callback which asks for another rewarded ad keeps its new action.
    action = nullptr;
    if (earned) earned();
}

Routine MyAds::RetryC(double seconds, bool rewarded) {
    // Real time, so the retry does not depend on the pace of game time.
    co_await WaitForSecondsRealtime{seconds};
    if (rewarded)
        LoadRewardedAd();
    else
        LoadInterstitial();
}

void MyAds::LoadInterstitial() {
    AdService::Current().Load(interAdId);
}

void MyAds::LoadRewardedAd() {
    AdService::Current().Load(rewardAdId);
}

bool MyAds::isRewardReady() const {
    return AdService::Current().IsReady(rewardAdId);
}

void MyAds::ShowReword(std::function<void()> act) {
    // Stored before Show because HandleReward finds it here; a newer request replaces one still
    // pending.
    action = std::move(act);
    if (isRewardReady())
        AdService::Current().Show(rewardAdId);
    else
        LoadRewardedAd();
}

void MyAds::ShowInter() {
    StartCoroutine(InterC(false));
}

void MyAds::ShowInter(int) {
    StartCoroutine(InterC(true));
}

// Runs one interstitial sequence; with thenHome the home scene is requested right after the ad.
Routine MyAds::InterC(bool thenHome) {
    // With no ad ready the player is not held up: the home scene, if wanted, is requested at once
    // and a load is started for next time.
    if (!AdService::Current().IsReady(interAdId)) {
        if (thenHome) Engine::Current().LoadScene(kHomeScene);
        LoadInterstitial();
        co_return;
    }
    if (teste) {
        // Counts overlapping sequences. If a second starts 1 s after the first, the first brings
        // the count from 2 to 1 at 4 s and leaves the overlay up; the second reaches 0 at 5 s and
        // hides it.
        ++overlays_;
        ShowBg(true);
        co_await WaitForSecondsRealtime{kOverlaySeconds};
        --overlays_;
    } else {
        co_await WaitForSecondsRealtime{0};
        teste = true;
    }
    if (overlays_ == 0) ShowBg(false);
    // Checked again because another sequence may have shown the ad during the wait.
    if (AdService::Current().IsReady(interAdId)) {
        AdService::Current().Show(interAdId);
        if (thenHome) Engine::Current().LoadScene(kHomeScene);
    }
}

// Overlay and input capture change together; the release happens even when there is no overlay
// object.
void MyAds::ShowBg(bool on) {
    if (GameObject* g = bg.get()) g->SetActive(on);
    // Taps on the game would go through the note to whatever polls the input under it.
    if (on)
        Input::Capture(this);
    else
        Input::Release(this);
}

void MyAds::Say(const std::string& line) const {
    if (debug) Log::Info(line);
}

}  // namespace Norq
