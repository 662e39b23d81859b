/*
 * Drives the local ad service frame by frame and checks both what it reports and what it lets
 * through to the scene beneath. The fixture installs the service with fixed timings, writes its
 * handler calls into one event list, and puts a full-screen button and a polling component under
 * the ad as witnesses. A typical test loads a unit, waits until it is ready, shows it, then runs
 * frames or injects input and compares events, countdown text and witness counters. Waits are
 * frame counts, reckoned at 60 to the second. A last group of loads runs without the fixture to
 * measure the random fail rate.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/InputSystem.h"
#include "platform/LocalAdService.h"
#include "platform/Screen.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIRect.h"
#include "support/EngineTest.h"

using namespace Norq;

namespace {

// What the scene under the ad would hear: a tap on its full-screen button, pointer and back-key polls.
class SceneProbe : public Component {
public:
    void Update() override {
        // The bool results add as 0 or 1, so a counter holds the number of frames in which the
        // scene saw the press.
        presses += Input::GetMouseButtonDown(0);
        backs += Input::GetKeyDown(KeyCode::Escape);
    }
    int presses = 0;
    int backs = 0;
};

class LocalAdServiceTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        input.Attach(engine);
        LocalAdOptions o;
        o.loadSeconds = 1;
        o.interCountdown = 3;
        o.rewardCountdown = 5;
        // Called at load time, so a test may fill pattern after SetUp. True makes that load fail,
        // and loads past the end of the pattern succeed: {true, false} fails the first and lets
        // the second and later ones through.
        o.failLoad = [this](const std::string&) {
            const bool fail = next < pattern.size() && pattern[next];
            ++next;
            return fail;
        };
        // Install takes ownership and net only borrows. The downcast relies on Install returning
        // the very object it was given.
        net = static_cast<LocalAdService*>(&AdService::Install(std::make_unique<LocalAdService>(o)));
        for (const auto& [unit, format] : {std::pair{std::string("inter"), AdService::Format::Interstitial},
                                           std::pair{std::string("reward"), AdService::Format::Rewarded}}) {
            AdUnitHandlers h;
            // The handlers are called long after this loop has ended, so they hold their own copy
            // of the name instead of a reference to the loop's pair.
            const std::string u = unit;
            h.loaded = [this, u](const std::string&) { events.push_back(u + " loaded"); };
            h.loadFailed = [this, u](const std::string&, int) { events.push_back(u + " failed"); };
            h.displayed = [this, u](const std::string&) { events.push_back(u + " displayed"); };
            h.hidden = [this, u](const std::string&) { events.push_back(u + " hidden"); };
            h.displayFailed = [this, u](const std::string&, int) { events.push_back(u + " display failed"); };
            h.rewardReceived = [this, u](const std::string&) { events.push_back(u + " earned"); };
            net->SetHandlers(unit, format, std::move(h));
        }
        net->Initialize();

        // The scene: one button over the whole screen, and a component that polls the input.
        GameObject* canvas = GameObject::Create("scene canvas");
        canvas->AddComponent<Canvas>();
        GameObject* under = GameObject::Create("under", canvas);
        under->AddComponent<UIRect>()->Fill();
        under->AddComponent<UIImage>();
        sceneButton = under->AddComponent<UIButton>();
        sceneButton->onClick.AddPermanent([this] { ++sceneTaps; });
        probe = GameObject::Create("probe")->AddComponent<SceneProbe>();
        engine.Tick();
    }
    // Ends the link while both objects still exist: input, a member of this class, is destroyed
    // before the inherited engine.
    void TearDown() override { input.Detach(); }

    // Needs a unit with handlers and a load that the pattern lets succeed. A failed ASSERT leaves
    // this helper but not the calling test.
    void LoadAndShow(const std::string& unit) {
        net->Load(unit);
        ASSERT_TRUE(engine.RunUntil([&] { return net->IsReady(unit); }, 120));
        net->Show(unit);
        engine.RunFrames(2);
        ASSERT_TRUE(net->Showing());
    }
    // Corners 0 and 2 lie diagonally opposite, so their average is the centre: (10, 20) and (50,
    // 60) give (30, 40). The countdown test calls this while the button is still inactive.
    Vector2 CloseButtonCenter() const {
        Vector3 c[4];
        net->CloseButton()->gameObject()->GetComponent<UIRect>()->GetScreenCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    int Count(const std::string& event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }

    InputSystem input;
    LocalAdService* net = nullptr;
    std::vector<bool> pattern;
    std::size_t next = 0;
    // Handler calls in order of arrival, as unit name and outcome, such as "inter loaded". Count
    // compares the whole string.
    std::vector<std::string> events;
    UIButton* sceneButton = nullptr;
    SceneProbe* probe = nullptr;
    int sceneTaps = 0;
};

}  // namespace

TEST_F(LocalAdServiceTest, LoadsAnswerAfterTheirDelayAndFailAsScripted) {
    EXPECT_TRUE(net->initialized());
    pattern = {true, false};
    net->Load("inter");
    // With a load of one second, 50 frames fall short of the 60 it needs; the next 15 carry it
    // past them.
    engine.RunFrames(50);
    EXPECT_TRUE(events.empty()) << "a load takes its second";
    engine.RunFrames(15);
    // Comparing the whole list also proves that a failed load sends no second event.
    EXPECT_EQ(events, std::vector<std::string>{"inter failed"});
    EXPECT_FALSE(net->IsReady("inter"));
    net->Load("inter");
    engine.RunFrames(65);
    EXPECT_EQ(Count("inter loaded"), 1);
    EXPECT_TRUE(net->IsReady("inter"));

    // Nothing loaded: the show fails, in a later frame, and nothing covers the screen.
    net->Show("reward");
    EXPECT_EQ(Count("reward display failed"), 0);
    engine.Tick();
    EXPECT_EQ(Count("reward display failed"), 1);
    EXPECT_FALSE(net->Showing());
}

TEST_F(LocalAdServiceTest, TheHouseAdTakesEveryTouchAndClosesThroughItsButtonOnceItsCountdownRanOut) {
    LoadAndShow("inter");
    EXPECT_EQ(Count("inter displayed"), 1);
    EXPECT_EQ(net->CountdownText(), "Close in 3");
    ASSERT_NE(net->CloseButton(), nullptr);
    EXPECT_FALSE(net->CloseButton()->gameObject()->activeInHierarchy());

    // Taps anywhere, and where the close button will be, reach neither the scene nor the button.
    const Vector2 closeAt = CloseButtonCenter();
    // Three taps of three frames take 9 frames, far less than the 180 of the countdown, so the ad
    // must still be up afterwards.
    for (Vector2 at : {Vector2{640, 360}, Vector2{100, 600}, closeAt}) {
        input.InjectClick(at);
        engine.RunFrames(3);
    }
    EXPECT_TRUE(net->Showing());
    EXPECT_EQ(sceneTaps, 0);
    EXPECT_EQ(probe->presses, 0);

    engine.RunFrames(60 * 3);
    ASSERT_TRUE(net->CloseButton()->gameObject()->activeInHierarchy());
    // Uses the position read while the button was hidden, so the button must appear exactly where
    // the earlier tap had no effect.
    input.InjectClick(closeAt);
    engine.RunFrames(4);
    EXPECT_FALSE(net->Showing());
    EXPECT_EQ(Count("inter hidden"), 1);
    EXPECT_EQ(sceneTaps, 0) << "the closing tap stays with the ad";
    EXPECT_EQ(probe->presses, 0);

    // The screen is the scene's again.
    input.InjectClick({640, 360});
    engine.RunFrames(3);
    // Both witnesses now go from 0 to 1, which shows that the zeros above were the ad's doing and
    // not a scene that hears nothing.
    EXPECT_EQ(sceneTaps, 1);
    EXPECT_EQ(probe->presses, 1);
}

TEST_F(LocalAdServiceTest, ARewardedAdPaysWhenItsCountdownRanOutAndNotWhenTheBackKeyClosesItEarly) {
    LoadAndShow("reward");
    EXPECT_EQ(net->CountdownText(), "Reward in 5");
    // 120 of the countdown's 300 frames, so the back key comes well before the reward is due.
    engine.RunFrames(60 * 2);
    input.InjectKeyPress(KeyCode::Escape);
    engine.RunFrames(3);
    EXPECT_FALSE(net->Showing());
    EXPECT_EQ(Count("reward hidden"), 1);
    EXPECT_EQ(Count("reward earned"), 0) << "closed early: no reward";
    EXPECT_EQ(probe->backs, 0) << "the back key that closed the ad does not reach the scene";

    // The event list is not cleared between the two shows, so the counts below include the first
    // one.
    LoadAndShow("reward");
    engine.RunFrames(60 * 5 + 2);
    EXPECT_EQ(Count("reward earned"), 1) << "earned at the end of the countdown, before the ad is closed";
    EXPECT_EQ(net->CountdownText(), "Reward earned!");
    input.InjectClick(CloseButtonCenter());
    engine.RunFrames(4);
    EXPECT_FALSE(net->Showing());
    // Still one: closing after the countdown must not pay a second time. The two hidden events are
    // the back key's and this tap's.
    EXPECT_EQ(Count("reward earned"), 1);
    EXPECT_EQ(Count("reward hidden"), 2);
}

TEST(LocalAdServiceRateTest, TheFailRateIsTheShareOfFailedLoads) {
    for (double rate : {0.0, 0.5, 1.0}) {
        // A new engine and service for each rate, with the same seed. No failLoad script is set
        // here, so failRate decides.
        Engine engine;
        LocalAdOptions o;
        o.loadSeconds = 0;
        o.failRate = rate;
        o.seed = 7;
        auto& net = static_cast<LocalAdService&>(AdService::Install(std::make_unique<LocalAdService>(o)));
        int failed = 0, loaded = 0;
        AdUnitHandlers h;
        h.loaded = [&](const std::string&) { ++loaded; };
        h.loadFailed = [&](const std::string&, int) { ++failed; };
        net.SetHandlers("u", AdService::Format::Interstitial, std::move(h));
        for (int i = 0; i < 400; ++i) {
            net.Load("u");
            engine.RunFrames(2);
            // Uses up the loaded ad, so that the next Load starts with nothing ready.
            if (net.IsReady("u")) {
                net.Show("u");
                net.Close();
                engine.RunFrames(1);
            }
        }
        // Every Load must be answered exactly once, by success or by failure.
        ASSERT_EQ(failed + loaded, 400);
        // The tolerance is about 32 loads of 400. At a rate of 0.5 the standard deviation is 10
        // loads, so a fair draw stays well within it.
        EXPECT_NEAR(failed / 400.0, rate, 0.08) << rate;
    }
}

// On a portrait phone (720 logical pixels wide) and a wide landscape screen the ad's card, its texts
// and its close button stay on the screen; a screen turned while the ad shows is followed.
TEST_F(LocalAdServiceTest, TheHouseAdFitsPortraitAndLandscapeScreens) {
    // Corner 0 holds the smallest coordinates and corner 2 the largest, so these two decide for
    // the whole rectangle. Touching the edge counts as inside.
    auto inside = [](const GameObject* g) {
        Vector3 c[4];
        g->GetComponent<UIRect>()->GetScreenCorners(c);
        return c[0].x >= 0 && c[0].y >= 0 && c[2].x <= Screen::width() && c[2].y <= Screen::height();
    };
    Screen::SetPixels(1080, 2340);
    LoadAndShow("inter");
    engine.RunFrames(60 * 3 + 5);
    ASSERT_TRUE(net->CloseButton()->gameObject()->activeInHierarchy());
    GameObject* stage = GameObject::Find("HouseAd")->FindChild("stage");
    // The first pass checks the portrait layout and then turns the screen; the second checks the
    // same objects in landscape, which is also the state the width check below needs. A card of
    // 760 would not fit the 720 of the portrait screen.
    for (int turn = 0; turn < 2; ++turn) {
        for (const char* part : {"card", "headline", "tagline"})
            EXPECT_TRUE(inside(stage->FindChild(part))) << part << " at " << Screen::width() << "x" << Screen::height();
        EXPECT_TRUE(inside(net->CloseButton()->gameObject()));
        Screen::SetPixels(2520, 1080);
        engine.RunFrames(2);
    }
    // Where there is room the card keeps its own width.
    EXPECT_FLOAT_EQ(stage->FindChild("card")->GetComponent<UIRect>()->size().x, 760);
}
