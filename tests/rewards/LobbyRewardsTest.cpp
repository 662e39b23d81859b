/*
 * Plays the game from its start scene through injected clicks and checks the daily reward window
 * and the header's timed gift against the balance, the stored keys and the objects on screen. Two
 * clocks matter: frames drive the window delays and animations, while the reward periods follow a
 * manual wall clock that stands still until a test advances it. A test sets that clock, writes its
 * starting keys and then builds the Lobby, whose scenes pick the state up. The kill test plays its
 * first half in a child process and then starts again on the same store file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/DailyRewardTemplates.h"
#include "game/GameScenes.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/InputSystem.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "progression/GlobalTimer.h"
#include "progression/SlotPlayer.h"
#include "rewards/DailyRewardController.h"
#include "rewards/DailyRewardPU.h"
#include "rewards/TimeGiftController.h"
#include "support/KillTest.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "ui/GUIFlyer.h"
#include "ui/GuiController.h"
#include "ui/GuiFader_v2.h"
#include "util/SettingsStoreExtension.h"

namespace Norq {
namespace {

const std::string kLobbyAssets = std::string(NORQ_FIXTURE_DIR) + "/lobby";
constexpr std::int64_t kStart = 1798970400;  // 2027-01-03 10:00:00 UTC
constexpr std::int64_t kDay = 24 * 3600;
// What a player with no stored balance owns. Payments are checked as this amount plus the reward,
// so a first visit that collects day 0 ends at 51000.
constexpr std::int64_t kNewBalance = 50000;
// Turns seconds into frame counts for every wait here: 10 * kFps is a limit of 600 frames, not a
// fixed delay.
constexpr int kFps = 60;

// The game from its start scene into the lobby, played through the input system.
class Lobby {
public:
    explicit Lobby(Engine& engine) : engine_(engine) {
        // The options must be filled before the scenes are registered with them, and the start
        // scene can be loaded only once it is registered.
        input_.Attach(engine);
        options_.assetDir = kLobbyAssets;
        // A machine scene is reduced to one named object, so the tests can leave the lobby and
        // come back without building a real machine.
        options_.buildMachineScene = [](const std::string& id) { GameObject::Create("machine " + id); };
        RegisterGameScenes(engine, options_);
        engine.LoadScene(GameScenes::kStartScene);
    }
    // A Lobby is declared after its engine and so destroyed before it, which keeps the engine
    // alive while the input detaches.
    ~Lobby() { input_.Detach(); }

    // Runs frames until the lobby is the active scene and returns false if 600 frames were not
    // enough. It serves the first start as well as the way back from a machine.
    bool Open() {
        return engine_.RunUntil([&] { return engine_.ActiveSceneNumber() == GameScenes::kLobbyScene; },
                                10 * kFps);
    }
    // Clicks a point on the screen, the centre of the target's box, rather than calling the
    // button, so the input path is tested too. The two frames let the click take effect before the
    // caller looks at the result.
    void Click(const GameObject* target) {
        const Vector3 c = GuiFader_v2::BoxOf(target).center();
        input_.InjectClick({c.x, c.y});
        engine_.RunFrames(2);
    }
    // Adding a half rounds to the nearest frame, because the cast alone would drop one when the
    // product falls just under a whole number: 1.3 s is 78 frames, 0.1 s is 6.
    void Seconds(double s) { engine_.RunFrames(static_cast<int>(s * kFps + 0.5)); }
    // Searches the open windows by type, so null means that no daily window is open or that there
    // is no window manager yet. The typed empty vector gives both branches of the conditional
    // something to loop over.
    DailyRewardPU* Window() const {
        GuiController* gui = GuiController::Instance();
        for (PopUpsController* w : gui ? gui->GetAllPopUps() : std::vector<PopUpsController*>{})
            if (auto* daily = dynamic_cast<DailyRewardPU*>(w)) return daily;
        return nullptr;
    }
    // A window can exist before it is visible, so tests wait for this and not for Window() before
    // they click in it.
    bool WindowShown() const { return Window() && Window()->IsVisible(); }
    // Needs the header to exist, so call it after Open() has succeeded. The path is relative to
    // the header, as in "time gift/gift".
    GameObject* Header(const std::string& path) const { return GameObject::Find("header")->FindChild(path); }
    std::int64_t Coins() const { return SlotPlayer::Instance()->Coins(); }

private:
    Engine& engine_;
    InputSystem input_;
    GameSceneOptions options_;
};

// A player whose day is running with nothing to take (the lobby's own rewards stay out of the way).
void DayRunning() {
    // The timer object is a local and goes at the end of the function; what counts is the one-day
    // period it leaves in the settings under this name for the controller to resume. Call this
    // after the wall clock is set and before the Lobby is built.
    GlobalTimer running("dailyrewardmodern", 1, 0, 0, 0);
    // Day 0 counts as already given: with no waiting day stored nothing is offered now, and the
    // end of the running period offers day 1.
    SettingsStore::SetInt("nextrewarddaymodern", 1);
}

float Alpha(const GameObject* g) {
    // Stays at -1 when there is no image, which matches neither 0.5 nor 1, so a line without
    // images fails the check. Otherwise the first image found decides.
    float alpha = -1;
    for (const UIGraphic* i : g->GetComponentsInChildren<UIImage>(true))
        alpha = alpha < 0 ? i->color.a : alpha;
    return alpha;
}

// The window opens 1.5 s after the lobby starts when a reward waits; its row shows the days before today
// taken (ticked, at half opacity), today highlighted with its button, and COLLECT credits once.
TEST(LobbyRewardsTest, TheWindowOpensWithTheWaitingDayAndATapOnCollectCreditsItOnce) {
    struct Case {
        int waiting;  // -1: a first visit
        int today;
        // The row has seven days and wraps: waiting day 9 is shown and paid as 9 - 7 = 2, hence
        // 2000 coins. The amounts are written out here, so a change in the reward table shows up
        // in the balance check.
        std::int64_t coins;
    } cases[] = {{-1, 0, 1000}, {3, 3, 3000}, {9, 2, 2000}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.waiting);
        // The clock outlives the engine that reads it.
        ManualWallClock clock(kStart);
        Engine engine;
        Testing::LogCapture quiet;
        Time::SetWallClock(&clock);
        if (k.waiting >= 0) {
            DayRunning();
            // Replaces the 1 that DayRunning wrote. The next day is one past the waiting one, so
            // for the second case the store holds 4 and 3.
            SettingsStore::SetInt("nextrewarddaymodern", k.waiting + 1);
            SettingsStore::SetInt("rewarddaymodern", k.waiting);
        }
        Lobby lobby(engine);
        ASSERT_TRUE(lobby.Open());
        // 1.3 s is still short of the 1.5 s delay; the wait below then allows one more second for
        // the window to open and become visible.
        lobby.Seconds(1.3);
        EXPECT_EQ(lobby.Window(), nullptr) << "not before a moment has passed";
        ASSERT_TRUE(engine.RunUntil([&] { return lobby.WindowShown(); }, kFps));
        DailyRewardPU* window = lobby.Window();
        ASSERT_EQ(window->dailyRewardLines.size(), 7u);
        for (int day = 0; day < 7; ++day) {
            SCOPED_TRACE(day);
            const DailyRewardLine* line = window->dailyRewardLines[static_cast<std::size_t>(day)].get();
            ASSERT_NE(line, nullptr);
            // With today at 2, days 0 and 1 are ticked, day 2 has the highlight and the button,
            // and days 3 to 6 have neither.
            EXPECT_EQ(line->rewardReceivedImage->gameObject()->activeSelf(), day < k.today);
            EXPECT_EQ(line->currentRewardImage->gameObject()->activeSelf(), day == k.today);
            EXPECT_EQ(line->getButton->gameObject()->activeSelf(), day == k.today);
            EXPECT_EQ(line->dayText->enabled(), day != k.today);
            EXPECT_FLOAT_EQ(Alpha(line->gameObject()), day < k.today ? 0.5f : 1.0f);
            EXPECT_FLOAT_EQ(line->amountText->color.a, day < k.today ? 0.5f : 1.0f);
            EXPECT_EQ(line->amountText->text,
                      DailyRewardLine::GroupedCoins(
                          DailyRewardTemplates::kDayCoins[static_cast<std::size_t>(day)]));
        }

        GameObject* collect = window->gameObject()->FindChild("panel/collect");
        ASSERT_NE(collect, nullptr);
        lobby.Click(collect);
        EXPECT_EQ(lobby.Coins(), kNewBalance + k.coins);
        // A taken reward leaves no mark behind: the controller answers -1 and the stored key is
        // deleted rather than set to some value.
        EXPECT_EQ(DailyRewardController::Instance()->RewardDay(), -1);
        EXPECT_FALSE(SettingsStore::HasKey("rewarddaymodern"));
        // The window is still open after the take, so both ways of collecting, the panel's button
        // and the one in today's row, are tried again and must leave the balance as it is.
        lobby.Click(collect);
        lobby.Click(window->dailyRewardLines[static_cast<std::size_t>(k.today)]->getButton->gameObject());
        EXPECT_EQ(lobby.Coins(), kNewBalance + k.coins) << "one take per reward";

        // The three clicks ran 6 frames, so this looks about 1.4 s after the take, and the next
        // check at about 2 s.
        lobby.Seconds(1.3);
        EXPECT_NE(lobby.Window(), nullptr) << "the window stays while the balance counts";
        lobby.Seconds(0.6);
        EXPECT_EQ(lobby.Window(), nullptr);
        // The clock is a local of this loop, so the global pointer to it is cleared before it goes
        // out of scope.
        Time::SetWallClock(nullptr);
    }
}

// Hours spent in a machine are not an absence: the day's timer goes on ticking there, so a day that ends
// while the player spins waits for them in the lobby and the row goes on.
TEST(LobbyRewardsTest, ADayThatEndsWhileThePlayerIsInAMachineKeepsTheRow) {
    ManualWallClock clock(kStart);
    Engine engine;
    Testing::LogCapture quiet;
    Time::SetWallClock(&clock);
    Lobby lobby(engine);
    ASSERT_TRUE(lobby.Open());
    ASSERT_TRUE(engine.RunUntil([&] { return lobby.WindowShown(); }, 3 * kFps));
    lobby.Click(lobby.Window()->gameObject()->FindChild("panel/collect"));
    // Lets the window close after the take, so that the one found later in the lobby is a new one.
    lobby.Seconds(2);
    const std::int64_t afterFirst = lobby.Coins();
    engine.LoadScene(2);
    ASSERT_TRUE(engine.RunUntil([&] { return engine.ActiveSceneNumber() == 2; }, 5 * kFps));
    // The hours pass in steps with 6 frames after each, so the timer runs inside the machine scene
    // and sees its own end there. The 24th step completes the day, and the 25th carries the clock
    // past it.
    for (int hour = 0; hour < 25; ++hour) {
        clock.Advance(3600);
        lobby.Seconds(0.1);
    }
    engine.LoadScene(GameScenes::kLobbyScene);
    ASSERT_TRUE(lobby.Open());
    ASSERT_TRUE(engine.RunUntil([&] { return lobby.WindowShown(); }, 3 * kFps));
    EXPECT_EQ(DailyRewardController::Instance()->RewardDay(), 1) << "the second day, not the first again";
    lobby.Click(lobby.Window()->gameObject()->FindChild("panel/collect"));
    // The second day pays on top of what the first left, so a row that had started again would
    // show up as the wrong amount here.
    EXPECT_EQ(lobby.Coins(), afterFirst + DailyRewardTemplates::kDayCoins[1]);
    Time::SetWallClock(nullptr);
}

TEST(LobbyRewardsTest, TheGiftCountsDownInTheHeaderAndATapTakesItWithItsAmountFlyingUp) {
    ManualWallClock clock(kStart);
    Engine engine;
    Testing::LogCapture quiet;
    Time::SetWallClock(&clock);
    DayRunning();
    Lobby lobby(engine);
    ASSERT_TRUE(lobby.Open());
    // Waits past the 1.5 s at which a reward window would open, so its absence is a real result
    // and nothing covers the header.
    lobby.Seconds(2);
    ASSERT_EQ(lobby.Window(), nullptr);
    GameObject* countdown = lobby.Header("time gift/countdown");
    GameObject* button = lobby.Header("time gift/gift");
    ASSERT_TRUE(countdown && button);
    EXPECT_TRUE(countdown->activeInHierarchy());
    EXPECT_FALSE(button->activeInHierarchy());
    // Still the full 20 minutes after two seconds of frames, because the countdown reads the wall
    // clock and that has not moved.
    EXPECT_EQ(countdown->FindChild("time")->GetComponent<UIText>()->text, "20:00");
    // The gift keeps clear of the balance and the title.
    for (const char* other : {"balance back", "title"}) {
        const ScreenBox a = GuiFader_v2::BoxOf(lobby.Header("time gift"));
        const ScreenBox b = GuiFader_v2::BoxOf(lobby.Header(other));
        // The two boxes may touch but not overlap sideways: one has to end at or before the point
        // where the other begins.
        EXPECT_TRUE(a.right <= b.left || b.right <= a.left) << other;
    }

    clock.Advance(20 * 60);
    engine.RunFrames(2);
    ASSERT_TRUE(button->activeInHierarchy());
    EXPECT_FALSE(countdown->activeInHierarchy());
    lobby.Click(button);
    // The amount is random, from 200 up to 399, so it is measured from the balance and then reused
    // for the flyer's text and the second tap.
    const std::int64_t gift = lobby.Coins() - kNewBalance;
    EXPECT_GE(gift, 200);
    EXPECT_LT(gift, 400);
    EXPECT_FALSE(button->activeInHierarchy());
    EXPECT_TRUE(countdown->activeInHierarchy());
    EXPECT_EQ(countdown->FindChild("time")->GetComponent<UIText>()->text, "20:00") << "the next countdown";
    const GUIFlyer* flyer = nullptr;
    for (const GUIFlyer* f : lobby.Header("time gift")->GetComponentsInChildren<GUIFlyer>()) flyer = f;
    ASSERT_NE(flyer, nullptr);
    EXPECT_EQ(flyer->text->text, "+" + std::to_string(gift));
    // Taken after the click's two frames, so the comparison below measures the rise from wherever
    // the flyer is by then.
    const float startY = flyer->transform().localPosition.y;
    lobby.Seconds(0.5);
    EXPECT_GT(flyer->transform().localPosition.y, startY) << "it rises";
    // The button is hidden by now, but the click still lands where it was and must pay nothing.
    lobby.Click(button);
    EXPECT_EQ(lobby.Coins(), kNewBalance + gift) << "the gift is taken once";
    lobby.Seconds(1.5);
    EXPECT_TRUE(lobby.Header("time gift")->GetComponentsInChildren<GUIFlyer>().empty())
        << "the flyer has gone";
    Time::SetWallClock(nullptr);
}

// A kill at any of these moments, then the next start: every reward is paid exactly once and nothing
// that was waiting is lost.
TEST(LobbyRewardsTest, AKillRightAfterATapOrAnEndNeitherLosesNorDoublesARewardAcrossTheRestart) {
    enum class Moment { DailyTake, GiftTake, DailyWaiting, PeriodEnded };
    struct Case {
        Moment moment;
        const char* what;
    } cases[] = {{Moment::DailyTake, "right after COLLECT"},
                 {Moment::GiftTake, "right after the gift"},
                 {Moment::DailyWaiting, "with the first reward waiting"},
                 {Moment::PeriodEnded, "right after a day ended in the lobby"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Testing::TempDir dir;
        const std::string store = dir.File("store.db");
        ManualWallClock clock(kStart);
        // The steps run in a child process that writes to the store file and is killed when they
        // return. The exit codes 5 and 6 end the child early and tell which wait ran out.
        const bool killed = Testing::RunAndKillAfter(store, [&] {
            Testing::LogCapture quiet;
            Time::SetWallClock(&clock);
            // The other two moments start as a first visit, where day 0 is waiting at once.
            if (k.moment == Moment::GiftTake || k.moment == Moment::PeriodEnded) DayRunning();
            Lobby lobby(Engine::Current());
            if (!lobby.Open()) _exit(5);
            switch (k.moment) {
                case Moment::DailyTake:
                    if (!Engine::Current().RunUntil([&] { return lobby.WindowShown(); }, 3 * kFps)) _exit(6);
                    lobby.Click(lobby.Window()->gameObject()->FindChild("panel/collect"));
                    break;
                case Moment::GiftTake:
                    lobby.Seconds(1);
                    clock.Advance(20 * 60);
                    lobby.Seconds(0.1);
                    lobby.Click(lobby.Header("time gift/gift"));
                    break;
                case Moment::DailyWaiting:
                    // Half a second is enough for the reward to be waiting but not for its window,
                    // which opens at 1.5 s.
                    lobby.Seconds(0.5);
                    break;
                case Moment::PeriodEnded:
                    clock.Advance(kDay);
                    // One frame is all the controller gets to notice the ended day and store the
                    // waiting reward before the kill.
                    Engine::Current().RunFrames(1);
                    break;
            }
        });
        ASSERT_TRUE(killed);

        // The next start, a moment after the kill (the child's clock moved on in the child alone).
        Engine engine;
        Testing::LogCapture quiet;
        // This process's clock still stands at kStart, so it is moved to the time the child had
        // reached. Without this the restart would lie before the take or before the end of the
        // day.
        if (k.moment == Moment::GiftTake) clock.Advance(20 * 60);
        if (k.moment == Moment::PeriodEnded) clock.Advance(kDay);
        Time::SetWallClock(&clock);
        Testing::OpenStore(store);
        // A balance never changed is not written: the new player's.
        const std::int64_t stored = SettingsStoreExtension::GetLong("nq_slot_coins", kNewBalance);
        Lobby lobby(engine);
        ASSERT_TRUE(lobby.Open());
        lobby.Seconds(2);
        DailyRewardController* daily = DailyRewardController::Instance();
        ASSERT_NE(daily, nullptr);
        switch (k.moment) {
            case Moment::DailyTake:
                EXPECT_EQ(stored, kNewBalance + 1000);
                EXPECT_EQ(daily->RewardDay(), -1);
                EXPECT_EQ(lobby.Window(), nullptr) << "not offered again";
                break;
            case Moment::GiftTake:
                EXPECT_GE(stored, kNewBalance + 200);
                EXPECT_LT(stored, kNewBalance + 400);
                EXPECT_FALSE(TimeGiftController::Instance()->HaveGift()) << "not ready again";
                // The clock stands at the moment of the take, so the countdown stored with it has
                // its full 20 minutes left.
                EXPECT_FLOAT_EQ(TimeGiftController::Instance()->RestMinutes(), 20);
                break;
            case Moment::DailyWaiting:
            case Moment::PeriodEnded: {
                // A first visit waits with day 0, while DayRunning stored 1 as the next day, so
                // the ended period offers day 1.
                const int waiting = k.moment == Moment::DailyWaiting ? 0 : 1;
                EXPECT_EQ(stored, kNewBalance);
                EXPECT_EQ(daily->RewardDay(), waiting) << "offered again";
                EXPECT_EQ(daily->NextRewardDay(), waiting + 1);
                ASSERT_TRUE(lobby.WindowShown());
                lobby.Click(lobby.Window()->gameObject()->FindChild("panel/collect"));
                EXPECT_EQ(lobby.Coins(),
                          kNewBalance + DailyRewardTemplates::kDayCoins[static_cast<std::size_t>(waiting)]);
                break;
            }
        }
        Time::SetWallClock(nullptr);
    }
}

}  // namespace
}  // namespace Norq
