/*
 * Exercises the ads component against two networks: a scripted one, whose callbacks the test fires
 * by hand, and the local ad service, driven through real key presses and clicks. The scripted
 * network records load times and shown units, so the tests can measure retry delays, count rewards
 * and follow the interstitial overlay frame by frame. The network has to be installed before the
 * ads component is created, and an ad has to be marked as loaded before it can show.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/AdService.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/InputSystem.h"
#include "platform/LocalAdService.h"
#include "platform/Time.h"
#include "platform/UIButton.h"
#include "platform/UIRect.h"
#include "services/MyAds.h"
#include "support/EngineTest.h"

using namespace Norq;

namespace {

// A network the test answers by hand: it records what the ads component asks of it.
class ScriptedAds final : public AdService {
public:
    void SetInitializedHandler(std::function<void()> h) override { init = std::move(h); }
    void SetSdkKey(const std::string& k) override { key = k; }
    void SetUserId(const std::string& u) override { user = u; }
    // Answers within the call itself, so the handler has to be registered before this runs or the
    // initialisation goes unreported.
    void Initialize() override {
        if (init) init();
    }
    void SetConsent(bool) override {}
    void SetHandlers(const std::string& unit, Format, AdUnitHandlers h) override {
        handlers[unit] = std::move(h);
    }
    // Only notes the time of the request; success or failure comes when a test calls the unit's
    // handler. Unscaled time lets the gap between a failure and its retry be measured.
    void Load(const std::string& unit) override { loads[unit].push_back(Time::unscaledTime()); }
    bool IsReady(const std::string& unit) const override { return ready.count(unit) > 0; }
    // Uses up the ready mark, so one loaded ad can show once. No handler is called here: the
    // reward, the closing and a display failure are all left to the test.
    void Show(const std::string& unit) override {
        shows.push_back(unit);
        ready.erase(unit);
    }

    std::function<void()> init;
    std::string key, user;
    std::map<std::string, AdUnitHandlers> handlers;
    std::map<std::string, std::vector<double>> loads;
    std::set<std::string> ready;
    std::vector<std::string> shows;
};

class MyAdsTest : public Testing::EngineTest {
protected:
    // The installed service owns the network and the fixture keeps a plain pointer to it. The
    // overlay object is assigned before the first tick, and that tick lets the component start and
    // make its first requests.
    void SetUp() override {
        net = static_cast<ScriptedAds*>(&AdService::Install(std::make_unique<ScriptedAds>()));
        GameObject* g = GameObject::Create("MyAds");
        bg = GameObject::Create("bg", g);
        ads = g->AddComponent<MyAds>();
        ads->bg = Weak<GameObject>(bg);
        engine.Tick();
    }
    // The ready mark is set before the callback, so a handler that asks whether the ad is ready
    // already gets yes.
    void Loaded(const std::string& unit) {
        net->ready.insert(unit);
        net->handlers[unit].loaded(unit);
    }

    ScriptedAds* net = nullptr;
    MyAds* ads = nullptr;
    GameObject* bg = nullptr;
};

}  // namespace

TEST_F(MyAdsTest, StartsTheNetworkAndLoadsBothUnits) {
    EXPECT_EQ(net->key, ads->sdkKey);
    EXPECT_EQ(net->user, "USER_ID");
    EXPECT_EQ(net->loads[ads->interAdId].size(), 1u);
    EXPECT_EQ(net->loads[ads->rewardAdId].size(), 1u);
    EXPECT_FALSE(bg->activeSelf());
    EXPECT_EQ(MyAds::Instance(), ads);
    EXPECT_EQ(&IAds::Instance(), static_cast<IAds*>(ads)) << "the pacing's calls reach it";

    // A second copy (a later visit to the start scene) goes; the first one stays in charge.
    const Weak<MyAds> copy(GameObject::Create("MyAds again")->AddComponent<MyAds>());
    engine.Tick();
    // The weak reference turning empty shows that the second component was really destroyed within
    // one tick, not merely ignored.
    EXPECT_FALSE(copy);
    EXPECT_EQ(MyAds::Instance(), ads);
    EXPECT_EQ(net->loads[ads->interAdId].size(), 1u) << "the copy starts nothing";
}

TEST_F(MyAdsTest, FailedLoadsRetryAfter2To64SecondsAndASuccessResetsTheDelay) {
    for (const std::string& unit : {ads->interAdId, ads->rewardAdId}) {
        SCOPED_TRACE(unit);
        // A reference into the map stays valid while other units are added, so the count seen
        // through it follows each new request.
        auto& loads = net->loads[unit];
        auto failAndWait = [&] {
            const std::size_t before = loads.size();
            const double failedAt = Time::unscaledTime();
            net->handlers[unit].loadFailed(unit, 204);
            // The limit is 70 seconds of frames, a little more than the longest expected wait of
            // 64 seconds.
            EXPECT_TRUE(engine.RunUntil([&] { return loads.size() > before; }, 60 * 70));
            return loads.back() - failedAt;
        };
        std::vector<long> delays;
        // A retry can only land on a frame, so the measured gap is slightly off a whole second;
        // rounding removes that.
        for (int i = 0; i < 7; ++i) delays.push_back(std::lround(failAndWait()));
        // The wait doubles from 2 seconds until the sixth failure gives 64, and the seventh stays
        // at that ceiling.
        EXPECT_EQ(delays, (std::vector<long>{2, 4, 8, 16, 32, 64, 64}));
        Loaded(unit);
        // Each unit has its own retry counter, so a success on one must not be looked for in the
        // other's.
        EXPECT_EQ(unit == ads->interAdId ? ads->retryAttempt : ads->retry2, 0);
        EXPECT_EQ(std::lround(failAndWait()), 2) << "the next failure starts over";
        net->ready.erase(unit);
    }
}

TEST_F(MyAdsTest, ARewardedAdCreditsOnceWhateverTheNetworkReports) {
    const std::string unit = ads->rewardAdId;
    int credits = 0;
    auto earn = [&] { ++credits; };

    // None ready: only a request, no reward.
    const std::size_t before = net->loads[unit].size();
    // With nothing ready, this reward callback must not be kept for the next ad; the credit count
    // further down would show it.
    ads->ShowReword(earn);
    EXPECT_TRUE(net->shows.empty());
    EXPECT_EQ(net->loads[unit].size(), before + 1);

    // Shown and watched; the network reports the reward twice.
    Loaded(unit);
    ASSERT_TRUE(ads->isRewardReady());
    ads->ShowReword(earn);
    ASSERT_EQ(net->shows, std::vector<std::string>{unit});
    net->handlers[unit].rewardReceived(unit);
    // The second report belongs to the same show, so the callback must already have been used up
    // by the first.
    net->handlers[unit].rewardReceived(unit);
    EXPECT_EQ(credits, 1);
    const std::size_t afterShow = net->loads[unit].size();
    net->handlers[unit].hidden(unit);
    EXPECT_EQ(net->loads[unit].size(), afterShow + 1) << "a closed ad is replaced at once";

    // A show that fails: a stray reward afterwards pays nothing.
    Loaded(unit);
    ads->ShowReword(earn);
    // The failure has to drop the pending reward, otherwise the late report on the next line would
    // raise the count to two.
    net->handlers[unit].displayFailed(unit, -23);
    net->handlers[unit].rewardReceived(unit);
    EXPECT_EQ(credits, 1);

    // Closed before the end: the network reports no reward, and nothing is paid.
    Loaded(unit);
    ads->ShowReword(earn);
    net->handlers[unit].hidden(unit);
    EXPECT_EQ(credits, 1);
}

// Frames are counted from the first delayed request. It is due at frame 240, and the second, made
// at frame 30, is due at 270. The checks at frames 230, 250 and 280 therefore see no new ad, one
// new ad with the overlay still up, and the overlay gone.
TEST_F(MyAdsTest, WithTheOverlayOffTheFirstInterstitialShowsAtOnceAndLaterOnesAfterFourSeconds) {
    const std::string unit = ads->interAdId;
    ads->teste = false;
    ads->ShowInter();
    engine.RunFrames(3);
    EXPECT_TRUE(net->shows.empty()) << "none is ready: skipped";
    // One request dates from the start and the other was made because nothing was ready.
    EXPECT_EQ(net->loads[unit].size(), 2u) << "only a new request";

    Loaded(unit);
    ads->ShowInter();
    EXPECT_FALSE(bg->activeSelf());
    engine.RunFrames(2);
    EXPECT_EQ(net->shows.size(), 1u) << "no overlay the first time";
    EXPECT_TRUE(ads->teste);

    // Two asks while one is ready (the pacing's counters may meet): the overlay stays for both and
    // holds the screen; one ad shows.
    Loaded(unit);
    ads->ShowInter();
    engine.RunFrames(30);
    ads->ShowInter();
    EXPECT_TRUE(bg->activeSelf());
    EXPECT_TRUE(Input::captured()) << "taps do not go through the overlay";
    engine.RunFrames(60 * 4 - 40);
    EXPECT_EQ(net->shows.size(), 1u);
    EXPECT_TRUE(bg->activeSelf());
    engine.RunFrames(20);
    // The first request consumes the only ready ad, which is why the second finds none when its
    // own four seconds are over.
    EXPECT_EQ(net->shows.size(), 2u);
    EXPECT_TRUE(bg->activeSelf()) << "the second ask still waits";
    engine.RunFrames(30);
    EXPECT_EQ(net->shows.size(), 2u) << "nothing ready any more: skipped";
    EXPECT_FALSE(bg->activeSelf());
    EXPECT_FALSE(Input::captured());
}

TEST_F(MyAdsTest, TheInterstitialThenHomeSequenceEndsInTheLobby) {
    int lobbyLoads = 0;
    // The scene's builder only counts its calls, so each arrival in the lobby can be checked
    // without building anything.
    engine.RegisterScene(1, "Lobby", [&] { ++lobbyLoads; });
    const std::string unit = ads->interAdId;

    // None ready: straight home, and a new request.
    ads->ShowInter(7);
    engine.RunFrames(2);
    EXPECT_EQ(lobbyLoads, 1);
    EXPECT_TRUE(net->shows.empty());
    EXPECT_EQ(net->loads[unit].size(), 2u);

    // Ready: the overlay, the ad, then home; the ads stay across the load.
    Loaded(unit);
    ads->ShowInter(7);
    // Four seconds of overlay plus five frames for the ad to show and the scene to load.
    engine.RunFrames(60 * 4 + 5);
    EXPECT_EQ(net->shows, std::vector<std::string>{unit});
    EXPECT_EQ(lobbyLoads, 2);
    EXPECT_EQ(MyAds::Instance(), ads);
}

TEST(MyAdsHouseAdsTest, TheShopsRewardedAdPaysOnceWhenWatchedAndNothingWhenLeftEarly) {
    Engine engine;
    InputSystem input;
    input.Attach(engine);
    LocalAdOptions o;
    // Ads become ready after half a second, well within the 120 frames allowed for each wait
    // below.
    o.loadSeconds = 0.5;
    auto* net = static_cast<LocalAdService*>(&AdService::Install(std::make_unique<LocalAdService>(o)));
    auto* ads = GameObject::Create("MyAds")->AddComponent<MyAds>();
    int credits = 0;

    ASSERT_TRUE(engine.RunUntil([&] { return ads->isRewardReady(); }, 120));
    ads->ShowReword([&] { ++credits; });
    engine.RunFrames(60);
    // One second into the ad, Escape closes it before the reward has been earned.
    input.InjectKeyPress(KeyCode::Escape);
    engine.RunFrames(3);
    EXPECT_FALSE(net->Showing());
    EXPECT_EQ(credits, 0) << "left before the end";

    ASSERT_TRUE(engine.RunUntil([&] { return ads->isRewardReady(); }, 120)) << "a new one loads at once";
    ads->ShowReword([&] { ++credits; });
    ASSERT_TRUE(engine.RunUntil(
        [&] { return net->CloseButton() && net->CloseButton()->gameObject()->activeSelf(); }, 60 * 6));
    engine.RunFrames(2);
    // The reward is paid once the close button has appeared, before the ad is closed; the click
    // below must not pay it again.
    EXPECT_EQ(credits, 1);
    Vector3 c[4];
    net->CloseButton()->gameObject()->GetComponent<UIRect>()->GetScreenCorners(c);
    // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre of the button
    // wherever the layout puts it.
    input.InjectClick({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
    engine.RunFrames(3);
    EXPECT_FALSE(net->Showing());
    EXPECT_EQ(credits, 1);
    input.Detach();
}
