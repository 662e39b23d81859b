#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/LineBehavior.h"
#include "platform/Time.h"
#include "platform/UIText.h"
#include "spin/EndLessSpinState.h"
#include "spin/JackPot.h"
#include "spin/SlotEvents.h"
#include "spin/SpinState.h"
#include "spin/SpinTestKit.h"
#include "support/LogCapture.h"

using namespace Norq;
using namespace Norq::SpinKit;

namespace {

// Records the machine's events, the wallet's changes and the state entries as one sequence. Joined
// before the machine starts, so that each event is recorded before the states react to it.
class SpinCycleTest : public SpinTest {
protected:
    void Record() {
        auto add = [this](std::string s) { events.push_back(std::move(s)); };
        hooks.push_back(slot->StartSpinEvent.Connect([add] { add("StartSpin"); }));
        hooks.push_back(slot->EndSpinEvent.Connect([add] { add("EndSpin"); }));
        hooks.push_back(slot->BeginWinCalcEvent.Connect([add] { add("BeginWinCalc"); }));
        hooks.push_back(slot->AnyWinEvent.Connect([add] { add("AnyWin"); }));
        hooks.push_back(
            slot->WinCoinsEvent.Connect([add](double c) { add("WinCoins " + std::to_string(int(c))); }));
        hooks.push_back(
            slot->FreeSpinWinEvent.Connect([add](int n) { add("FreeSpinWin " + std::to_string(n)); }));
        hooks.push_back(slot->EndWinCalcEvent.Connect(
            [add](bool w) { add(std::string("EndWinCalc ") + (w ? "win" : "loss")); }));
        slot->AnyWinShowEvent.AddListener([add] { add("AnyWinShow"); });
        slot->StartFreeGamesEvent.AddListener([add] { add("StartFreeGames"); });
        slot->EndFreeGamesEvent.AddListener([add] { add("EndFreeGames"); });
        hooks.push_back(
            player->ChangeCoinsEvent.Connect([add](std::int64_t c) { add("coins " + std::to_string(c)); }));
        hooks.push_back(player->ChangeWinCoinsEvent.Connect(
            [add](std::int64_t c) { add("shown win " + std::to_string(c)); }));
        hooks.push_back(player->ChangeLevelProgressEvent.Connect(
            [add](float p) { add("progress " + std::to_string(p)); }));
        hooks.push_back(
            controls->ChangeFreeSpinsEvent.Connect([add](int n) { add("free spins " + std::to_string(n)); }));
        hooks.push_back(controls->ChangeAutoSpinModeEvent.Connect(
            [add](bool a) { add(std::string("auto ") + (a ? "on" : "off")); }));
        Log::SetSink([add](LogLevel, std::string_view line) {
            const std::string l(line);
            const auto at = l.find(" - Enter From: ");
            if (at != std::string::npos) add("enter " + l.substr(0, at));
        });
    }

    std::vector<std::string> events;
    std::vector<Connection> hooks;
};

// A jackpot the test decides to win.
struct TestJackPot : JackPot {
    bool win = false;
    int shows = 0, cancels = 0;
    void SearchWin() override {
        ResetWin();
        if (win) SetWin({});
    }
    void WinShow() override { ++shows; }
    void WinCancel() override { ++cancels; }
};

}  // namespace

TEST_F(SpinCycleTest, AWinningSpinRaisesItsEventsInOrderAndPaysOnce) {
    Build([this](MachineScene&) { Record(); });
    ForceStops(kWinStops);
    spinButton->ClickEvent();
    ASSERT_TRUE(RunUntilResting());
    // The win counts up on whole coins, never back, and ends on the amount won; below, the count-up
    // stands as its last step.
    std::vector<long long> shown;
    for (auto it = events.begin(); it != events.end();)
        if (it->rfind("shown win ", 0) == 0) {
            shown.push_back(std::stoll(it->substr(10)));
            it = shown.size() > 1 ? events.erase(it) : it + 1;
        } else {
            ++it;
        }
    ASSERT_GT(shown.size(), 2u);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(shown.back(), 11);
    for (std::string& e : events)
        if (e.rfind("shown win ", 0) == 0) e = "shown win " + std::to_string(shown.back());
    // Three lines of three or more: A A A A A in the middle (5), B B B B B above and below (3 each).
    EXPECT_EQ(events,
              (std::vector<std::string>{"enter PreSpinState", "enter NormalSpinState", "coins 497",
                                        "StartSpin", "coins 508", "EndSpin", "BeginWinCalc", "AnyWin",
                                        "WinCoins 11", "EndWinCalc win", "enter WinState", "AnyWinShow",
                                        "shown win 11", "progress 6.000000", "enter FreeInputWinState"}))
        << "the win is in the wallet from the moment the stops are drawn";
    EXPECT_EQ(StateName(), "FreeInputWinState");
    EXPECT_EQ(player->Coins(), 508);
}

TEST_F(SpinCycleTest, ALosingSpinRaisesItsEventsInOrder) {
    Build([this](MachineScene&) { Record(); });
    ForceStops(kLossStops);
    spinButton->ClickEvent();
    ASSERT_TRUE(RunUntilResting());
    EXPECT_EQ(events, (std::vector<std::string>{"enter PreSpinState", "enter NormalSpinState", "coins 497",
                                                "StartSpin", "EndSpin", "BeginWinCalc", "EndWinCalc loss",
                                                "enter LooseState", "progress 0.500000"}));
    EXPECT_EQ(player->Coins(), 497);
    EXPECT_EQ(player->WinCoins(), 0);
}

TEST_F(SpinCycleTest, AutoModeEndsAfterItsCountOfPaidSpins) {
    Build();
    ForceStops(kLossStops);
    controls->SetAutoSpinsCount(3);
    int spins = 0;
    hooks.push_back(slot->StartSpinEvent.Connect([&] { ++spins; }));
    autoButton->ClickEvent();
    EXPECT_TRUE(controls->Auto());
    ASSERT_TRUE(RunUntilResting());
    EXPECT_EQ(spins, 3);
    EXPECT_FALSE(controls->Auto());
    EXPECT_EQ(controls->AutoSpinsCounter(), 3);
    EXPECT_EQ(player->Coins(), 500 - 3 * 3);
    EXPECT_EQ(StateName(), "LooseState");
}

TEST_F(SpinCycleTest, TheTimedTestPlaysItsAutoSpinsAHundredTimesFaster) {
    Build();
    ForceStops(kLossStops);
    int spins = 0;
    hooks.push_back(slot->StartSpinEvent.Connect([&] { ++spins; }));
    Testing::LogCapture log;
    const LogLevel before = Log::MinLevel();
    Log::SetMinLevel(LogLevel::Info);
    ASSERT_TRUE(slot->Test(4));
    Log::SetMinLevel(before);
    EXPECT_FLOAT_EQ(Time::timeScale(), 100.0f);
    const std::vector<std::string> infos = log.Texts(LogLevel::Info);
    EXPECT_NE(std::find(infos.begin(), infos.end(), "Start TestBallance: 500 ;bet: 3"), infos.end())
        << ::testing::PrintToString(infos);
    ASSERT_TRUE(RunUntilResting());
    Time::SetTimeScale(1);
    EXPECT_EQ(spins, 4);
    EXPECT_EQ(player->Coins(), 500 - 4 * 3);
}

TEST_F(SpinCycleTest, FreeSpinsAreUsedBeforeCoinsAndDoNotCountForAutoMode) {
    Build();
    ForceStops(kScatterStops);
    controls->SetAutoSpinsCount(2);
    std::vector<std::string> spins;
    hooks.push_back(slot->StartSpinEvent.Connect([&] {
        spins.push_back(std::string(slot->IsFreeSpin() ? "free" : "paid") + " coins " +
                        std::to_string(player->Coins()) + " counter " +
                        std::to_string(controls->AutoSpinsCounter()));
    }));
    // Every scatter spin wins two more free spins: lose from the second spin on.
    hooks.push_back(slot->EndSpinEvent.Connect([&] { ForceStops(kLossStops); }));
    autoButton->ClickEvent();
    ASSERT_TRUE(RunUntilResting(20000));
    // The paid scatter spin wins 2 free spins, played before the second paid spin without charge.
    EXPECT_EQ(spins, (std::vector<std::string>{"paid coins 497 counter 0", "free coins 505 counter 1",
                                               "free coins 505 counter 1", "paid coins 502 counter 1"}));
    const auto& records = SlotStatistic::Get();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_FALSE(records[0].isFreeSpin);
    EXPECT_TRUE(records[1].isFreeSpin);
    EXPECT_TRUE(records[2].isFreeSpin);
    EXPECT_DOUBLE_EQ(SlotStatistic::SumBet(), 6);
    EXPECT_EQ(controls->FreeSpins(), 0);
}

TEST_F(SpinCycleTest, TheEndlessSpinTurnsUntilThePlayerPressesSpin) {
    UIText* label = nullptr;
    Build([&label](MachineScene& s) {
        s.controls->manualStop = true;
        label = GameObject::Create("SpinText", s.controls->gameObject())->AddComponent<UIText>();
        s.controls->SpinText = label;
    });
    bool ended = false;
    hooks.push_back(slot->EndWinCalcEvent.Connect([&](bool) { ended = true; }));
    spinButton->ClickEvent();
    EXPECT_EQ(StateName(), "EndlessSpinState");
    EXPECT_EQ(label->text, "STOP");
    engine->RunFrames(30 * 20);
    EXPECT_TRUE(slot->ReelsSpin());
    EXPECT_FALSE(ended);
    EXPECT_EQ(player->Coins(), 497);
    spinButton->ClickEvent();
    EXPECT_FALSE(spinButton->IsInteractable());
    EXPECT_EQ(label->text, "SPIN");
    ASSERT_TRUE(engine->RunUntil([&] { return ended; }, 30 * 10));
    for (std::size_t i = 0; i < scene.reels.size(); ++i)
        EXPECT_EQ(scene.reels[i]->CurrOrderPosition, slot->randsCache[i]) << "reel " << i;
}

TEST_F(SpinCycleTest, InterstitialsComeAtThePacedShows) {
    CountingAds ads;
    Build();
    ForceStops(kLossStops);
    controls->SetAutoSpinsCount(100);
    std::vector<int> interAt;
    int spins = 0;
    hooks.push_back(slot->StartSpinEvent.Connect([&] { ++spins; }));
    int seen = 0;
    auto watch = [&] {
        if (ads.inter != seen) {
            seen = ads.inter;
            interAt.push_back(spins);
        }
        return false;
    };
    autoButton->ClickEvent();
    // The eighth show asks for an interstitial and ends auto mode; the seventh loss asks for one too.
    engine->RunUntil([&] { return watch() || Resting(); }, 30 * 60);
    EXPECT_EQ(spins, 8);
    EXPECT_FALSE(controls->Auto());
    for (int round = 0; round < 2; ++round) {
        autoButton->ClickEvent();
        engine->RunUntil([&] { return watch() || Resting(); }, 30 * 60);
    }
    EXPECT_EQ(spins, 26);
    EXPECT_EQ(interAt, (std::vector<int>{7, 8, 14, 17, 21, 26}));
}

TEST_F(SpinCycleTest, ASpinTheWalletCannotCoverIsRefusedAndChargesNothing) {
    FakeWindows windows;
    Build();
    player->SetCoinsCount(2);
    controls->AddFreeSpins(2);  // free spins still need the coins of a paid spin
    int spins = 0;
    hooks.push_back(slot->StartSpinEvent.Connect([&] { ++spins; }));
    autoButton->ClickEvent();
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"message '' 'You have no money.' 1.500000"}));
    EXPECT_FALSE(controls->Auto());
    EXPECT_EQ(StateName(), "IddleState");
    engine->RunFrames(30);
    EXPECT_EQ(spins, 0);
    EXPECT_EQ(player->Coins(), 2);
    EXPECT_EQ(controls->FreeSpins(), 2);
    EXPECT_TRUE(spinButton->IsInteractable());
}

TEST_F(SpinCycleTest, ASpinWithoutALineIsRefused) {
    FakeWindows windows;
    Build([](MachineScene& s) {
        for (auto* l : s.linesController->gameObject()->GetComponentsInChildren<LineBehavior>(true))
            Destroy(l->gameObject());
    });
    EXPECT_FALSE(controls->AnyLineSelected());
    spinButton->ClickEvent();
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"message '' 'Please select a any line.' 1.500000"}));
    EXPECT_EQ(StateName(), "IddleState");
    EXPECT_EQ(player->Coins(), 500);
}

TEST_F(SpinCycleTest, BigWinAndFreeGamesWindowsAreAskedForAndHoldTheShow) {
    FakeWindows windows;
    windows.keepWindowsOpen = true;
    Build([](MachineScene& s) {
        s.slot->BigWinPrefab = Template("BigWin", [](GameObject&) {});
        s.slot->FreeGamesPUPrefab = Template("FreeGames", [](GameObject&) {});
    });
    player->minWin = 7;
    ForceStops(kScatterStops);  // B B B above and below (3 + 3) and the scatter (2): 8 coins, 2 free spins
    spinButton->ClickEvent();
    // The windows wait for the first pass of the win show: two lines and the scatters, 5 s each.
    ASSERT_TRUE(engine->RunUntil([&] { return !windows.calls.empty(); }, 30 * 40));
    EXPECT_EQ(windows.calls.back(), "window BigWin ' ' '8' 3");
    engine->RunFrames(30 * 5);
    EXPECT_TRUE(slot->ReelsSpin());  // the open window holds the show
    windows.open.clear();
    ForceStops(kLossStops);
    ASSERT_TRUE(engine->RunUntil([&] { return windows.calls.size() == 2; }, 30 * 20));
    EXPECT_EQ(windows.calls.back(), "window FreeGames '' '2' 1000000");
    engine->RunFrames(30 * 5);
    EXPECT_EQ(controls->FreeSpins(), 2);  // the free games wait for the window
    windows.open.clear();
    ASSERT_TRUE(RunUntilResting(30 * 60));
    EXPECT_EQ(controls->FreeSpins(), 0);
    EXPECT_EQ(player->Coins(), 500 - 3 + 8);
}

TEST_F(SpinCycleTest, AWonJackpotIsPaidShownAndResetAndAnEmptyOneIsSkipped) {
    TestJackPot *mega = nullptr, *empty = nullptr;
    Build([&](MachineScene& s) {
        mega = GameObject::Create("Mega", s.controls->gameObject())->AddComponent<TestJackPot>();
        mega->jpName = "mega";
        mega->startAmount = 100;
        empty = GameObject::Create("Empty", s.controls->gameObject())->AddComponent<TestJackPot>();
        empty->jpName = "empty";
        Record();
    });
    ASSERT_EQ(controls->jackPots().size(), 2u);
    mega->SetCount(1000);
    mega->win = empty->win = true;
    ForceStops(kLossStops);  // no line and no scatter: the jackpots alone make the win
    events.clear();
    spinButton->ClickEvent();
    const int cancelsBefore = mega->cancels;  // every spin first closes the jackpots' shows
    ASSERT_TRUE(RunUntilResting());
    EXPECT_EQ(events, (std::vector<std::string>{
                          "enter PreSpinState", "enter NormalSpinState", "coins 497", "StartSpin", "EndSpin",
                          "BeginWinCalc", "AnyWin", "WinCoins 1000", "EndWinCalc win", "enter WinState",
                          "AnyWinShow", "shown win 1000", "coins 1497", "enter FreeInputWinState"}));
    EXPECT_EQ(mega->shows, 1);
    EXPECT_EQ(mega->cancels, cancelsBefore);  // in manual play the jackpot window is left to the player
    EXPECT_EQ(mega->Amount(), 100);
    EXPECT_EQ(empty->shows, 0);
    mega->win = empty->win = false;
    spinButton->ClickEvent();
    EXPECT_EQ(mega->cancels, cancelsBefore + 1);
}

TEST_F(SpinCycleTest, TheWinShowWaitsWhileAMiniGameIsOnScreen) {
    bool miniGame = true;
    Build([&](MachineScene& s) {
        auto* events = s.slot->gameObject()->AddComponent<SlotEvents>();
        events->miniGameOnScreen = [&miniGame] { return miniGame; };
    });
    ForceStops(kWinStops);
    spinButton->ClickEvent();
    ASSERT_TRUE(engine->RunUntil([&] { return StateName() == "WinState"; }, 30 * 10));
    engine->RunFrames(30 * 10);
    // The win is the player's already; only the balance on screen waits for the mini-game.
    EXPECT_EQ(player->Coins(), 508);
    EXPECT_EQ(player->ShownCoins(), 497);
    miniGame = false;
    ASSERT_TRUE(RunUntilResting());
    EXPECT_EQ(player->ShownCoins(), 508);
}
