#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/LineBehavior.h"
#include "platform/Time.h"
#include "platform/UIText.h"
#include "spin/EndLessSpinState.h"
#include "spin/JackPot.h"
#include "spin/JackPotWin.h"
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
    EXPECT_EQ(label->text, "SPIN");
    ASSERT_TRUE(engine->RunUntil([&] { return ended; }, 30 * 10));
    for (std::size_t i = 0; i < scene.reels.size(); ++i)
        EXPECT_EQ(scene.reels[i]->CurrOrderPosition, slot->randsCache[i]) << "reel " << i;
}

// The first press hands out the stops; a second one, while the reels still run to them, lands them at
// once, and no button is usable until the spin has been shown.
TEST_F(SpinCycleTest, ASecondPressOnTheEndlessSpinLandsTheReelsAtOnce) {
    Build([](MachineScene& s) { s.controls->manualStop = true; });
    bool ended = false;
    hooks.push_back(slot->EndWinCalcEvent.Connect([&](bool) { ended = true; }));
    spinButton->ClickEvent();
    engine->RunFrames(30);
    spinButton->ClickEvent();
    EXPECT_TRUE(slot->ReelsTurning());
    EXPECT_TRUE(spinButton->IsInteractable());
    spinButton->ClickEvent();
    EXPECT_FALSE(slot->ReelsTurning());
    EXPECT_FALSE(spinButton->IsInteractable());
    ASSERT_TRUE(engine->RunUntil([&] { return ended; }, 30));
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

// The losing window holds seven A and eight B. A won jackpot is paid with the spin's own growth when the
// stops are drawn (the wallet has it before the reels stop) and reset; the show only reveals it.
TEST_F(SpinCycleTest, AWonJackpotIsPaidWhenDrawnShownOnceAndResetAndAnEmptyOneIsSkipped) {
    JackPot *mega = nullptr, *eight = nullptr, *empty = nullptr;
    auto add = [](MachineScene& s, const char* name, int symbol, int count, std::int64_t start,
                  std::int64_t inc) {
        auto* j = GameObject::Create(name, s.controls->gameObject())->AddComponent<JackPot>();
        j->jpName = name;
        j->slot = s.slot;
        j->controls = s.controls;
        j->jp_symbol_id = symbol;
        j->symbolsCount = count;
        j->startAmount = start;
        j->incValue = inc;
        return j;
    };
    Build([&](MachineScene& s) {
        mega = add(s, "mega", 0, 7, 100, 5);   // seven A: won
        eight = add(s, "eight", 1, 7, 50, 1);  // eight B are not seven: not won
        empty = add(s, "empty", -1, 8, 0, 0);  // eight B win, but there is nothing to pay
        Record();
    });
    int jumps = 0;
    mega->jackPotWinPrefab = Template("MegaWin", [](GameObject& g) { g.AddComponent<JackPotWin>(); });
    mega->fountainCount = 2;
    mega->jumpFountain = [&jumps](int) { ++jumps; };
    ASSERT_EQ(controls->jackPots().size(), 3u);
    mega->SetCount(1000);
    ForceStops(kLossStops);  // no line and no scatter: the jackpots alone make the win
    events.clear();
    spinButton->ClickEvent();
    ASSERT_TRUE(RunUntilResting());
    EXPECT_EQ(events, (std::vector<std::string>{"enter PreSpinState", "enter NormalSpinState", "coins 497",
                                                "StartSpin", "coins 1502", "EndSpin", "BeginWinCalc",
                                                "AnyWin", "WinCoins 1005", "EndWinCalc win", "enter WinState",
                                                "AnyWinShow", "shown win 1005", "enter FreeInputWinState"}));
    EXPECT_EQ(player->Coins(), 497 + 1005);
    EXPECT_EQ(player->ShownCoins(), player->Coins()) << "the show has revealed the whole credit";
    EXPECT_EQ(mega->Amount(), 100);
    EXPECT_TRUE(mega->WinShown()) << "in manual play the jackpot's show is left to the player";
    EXPECT_GE(jumps, 2) << "its fountains jump while it is shown";
    EXPECT_EQ(eight->Amount(), 51);
    EXPECT_TRUE(empty->HaveWin());
    EXPECT_FALSE(empty->WinShown());
    ASSERT_TRUE(slot->Outcome());
    EXPECT_EQ(slot->Outcome()->jackpotCoins, 1005);
    EXPECT_EQ(slot->Outcome()->TotalWin(), 1005);

    // The next spin closes the show and pays nothing twice: the reset jackpot wins its start plus growth.
    spinButton->ClickEvent();
    EXPECT_FALSE(mega->WinShown());
    ASSERT_TRUE(RunUntilResting());
    EXPECT_EQ(player->Coins(), 497 + 1005 - 3 + 105);
    EXPECT_EQ(mega->Amount(), 100);
    EXPECT_EQ(eight->Amount(), 52);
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

// The draw moves on as a spin takes its stops and while the machine waits for the player, never while
// a spin or its show runs: how long they take cannot change the spins that follow.
TEST_F(SpinCycleTest, TheDrawHoldsStillWhileASpinAndItsShowRun) {
    Build();
    ForceStops(kWinStops);
    const std::vector<int> before = slot->rng->GetRandSymbols();
    spinButton->ClickEvent();
    const std::vector<int> during = slot->rng->GetRandSymbols();
    EXPECT_NE(during, before) << "the spin's own draw is used up";
    bool moved = false;
    ASSERT_TRUE(engine->RunUntil(
        [&] {
            moved = moved || slot->rng->GetRandSymbols() != during;
            return Resting();
        },
        3000));
    EXPECT_FALSE(moved);
    engine->RunFrames(3);
    EXPECT_NE(slot->rng->GetRandSymbols(), during) << "idle frames draw anew";
}
