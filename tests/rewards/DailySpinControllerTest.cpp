#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "game/DailySpinBuilder.h"
#include "game/GameScenes.h"
#include "game/UiBuilder.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/InputSystem.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "platform/UIRect.h"
#include "progression/GlobalTimer.h"
#include "progression/SlotPlayer.h"
#include "rewards/DailySpinController.h"
#include "support/KillTest.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "util/SettingsStoreExtension.h"
#include "wheel/FortuneWheelInstantiator.h"
#include "wheel/SpinButton.h"
#include "wheel/WheelController.h"

using namespace Norq;

namespace {

constexpr std::int64_t kStart = 1798272000;  // 2026-12-27 00:00 UTC
constexpr std::int64_t kStartCoins = 1000;
// The big sector of the game's wheel.
constexpr int kTenThousand = 4;

Vector2 CenterOf(const GameObject* g) {
    Vector3 c[4];
    g->GetComponent<UIRect>()->GetScreenCorners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

// The lobby's daily spin on an engine of its own: the header button, the wheel over its dim window,
// the wallet, and a wall clock the test moves.
struct Lobby {
    // On an engine of its own, or (onCurrentEngine) on the running one with its store.
    explicit Lobby(const std::string& storePath = "", int hours = 24, int minutes = 0, bool firstAtOnce = true,
                   bool onCurrentEngine = false)
        : clock(kStart), engine(onCurrentEngine ? Engine::Current() : own.emplace()) {
        Time::SetWallClock(&clock);
        if (!storePath.empty() && !onCurrentEngine) Testing::OpenStore(storePath);
        Random::InitState(3);
        input.Attach(engine);
        GameScenes::BuildWindowLayer();
        player = GameObject::Create("Player")->AddComponent<SlotPlayer>();
        player->saveData = true;
        player->defCoinsCount = kStartCoins;
        GameObject* canvas = GameObject::Create("Lobby canvas");
        canvas->AddComponent<Canvas>();
        GameObject* header = UiBuilder::Rect(canvas, "header", {0.5f, 1}, {0, -60}, {1280, 120});
        parts = DailySpinBuilder::Build(header);
        daily = parts.controller;
        daily->hours = hours;
        daily->minutes = minutes;
        daily->firstSpinAtOnce = firstAtOnce;
        fw = daily->fwInstantiator.get();
        engine.RunFrames(3);
    }
    ~Lobby() { input.Detach(); }

    void Tap(const GameObject* g) {
        input.InjectClick(CenterOf(g));
        engine.RunFrames(2);
    }
    // Opens the wheel from the header; true when it is open and ready.
    bool Open() {
        Tap(parts.button->gameObject());
        return engine.RunUntil([this] { return fw->MiniGame() && !fw->CreateInProcess(); }, 120);
    }
    NorqFW::WheelController* Wheel() const { return fw->MiniGame(); }
    // Taps the wheel's SPIN, the big sector drawn.
    void TapSpin() {
        Wheel()->simulate = true;
        Wheel()->simPos = kTenThousand;
        Tap(Wheel()->spinButton->gameObject());
    }
    bool RunUntilStopped() {
        return engine.RunUntil([this] { return Wheel() && !Wheel()->Spinning(); }, 60 * 10);
    }
    void Pass(std::int64_t seconds) {
        clock.Advance(seconds);
        engine.RunFrames(2);
    }
    std::string Countdown() const { return parts.button->gameObject()->FindChild("countdown")->GetComponent<UIText>()->text; }

    ManualWallClock clock;
    std::optional<Engine> own;
    Engine& engine;
    InputSystem input;
    Testing::LogCapture quiet;
    SlotPlayer* player = nullptr;
    DailySpinParts parts;
    DailySpinController* daily = nullptr;
    NorqFW::FortuneWheelInstantiator* fw = nullptr;
};

// A new player gets a turn at once; it pays at the tap, ends the turn and starts the full countdown in
// one go; the button opens nothing until the countdown has run out, and then pays again, once.
TEST(DailySpinTest, OneFreeTurnPerPeriodPaidAtTheTap) {
    Lobby lobby;
    DailySpinController* daily = lobby.daily;
    ASSERT_TRUE(daily->HaveDailySpin());
    EXPECT_FALSE(GlobalTimer::Exist(daily->timerName));
    ASSERT_TRUE(lobby.Open());
    EXPECT_TRUE(lobby.Wheel()->spinButton->interactable);

    lobby.TapSpin();
    ASSERT_TRUE(lobby.Wheel()->Spinning());
    EXPECT_EQ(lobby.player->Coins(), kStartCoins + 10000) << "credited at the draw";
    EXPECT_EQ(SettingsStoreExtension::GetLong(lobby.player->saveCoinsKey, 0), kStartCoins + 10000);
    EXPECT_FALSE(daily->HaveDailySpin());
    ASSERT_TRUE(GlobalTimer::Exist(daily->timerName));
    EXPECT_EQ(GlobalTimer::GetEndTick(daily->timerName) - GlobalTimer::GetStartTick(daily->timerName),
              24 * 3600 * 1000LL);
    EXPECT_LT(lobby.player->ShownCoins(), lobby.player->Coins()) << "the balance waits for the wheel to stop";
    ASSERT_TRUE(lobby.RunUntilStopped());
    EXPECT_EQ(lobby.player->ShownCoins(), lobby.player->Coins());
    ASSERT_TRUE(lobby.engine.RunUntil([&] { return !lobby.fw->MiniGame(); }, 60 * 5)) << "the wheel closes";

    EXPECT_FALSE(lobby.Open()) << "no turn, no wheel";
    lobby.Pass(24 * 3600 - 10);
    EXPECT_FALSE(daily->HaveDailySpin());
    EXPECT_EQ(lobby.Countdown().substr(0, 6), "00:00:");
    lobby.Pass(11);
    ASSERT_TRUE(daily->HaveDailySpin());
    EXPECT_FALSE(GlobalTimer::Exist(daily->timerName));
    ASSERT_TRUE(lobby.Open());
    lobby.TapSpin();
    ASSERT_TRUE(lobby.RunUntilStopped());
    EXPECT_EQ(lobby.player->Coins(), kStartCoins + 20000);
}

// A wheel left open after its turn stays blocked and pays nothing more, until the next period ends:
// then its SPIN works at once.
TEST(DailySpinTest, AWheelLeftOpenIsUnblockedTheMomentTheNextPeriodEnds) {
    Lobby lobby("", 0, 1);
    lobby.fw->autoClose = false;
    ASSERT_TRUE(lobby.Open());
    lobby.TapSpin();
    ASSERT_TRUE(lobby.RunUntilStopped());
    lobby.engine.RunFrames(30);
    ASSERT_TRUE(lobby.Wheel());
    EXPECT_FALSE(lobby.Wheel()->spinButton->interactable);
    lobby.TapSpin();
    EXPECT_FALSE(lobby.Wheel()->Spinning());
    lobby.Wheel()->StartSpin();
    ASSERT_TRUE(lobby.RunUntilStopped());
    EXPECT_EQ(lobby.player->Coins(), kStartCoins + 10000) << "a turn without a free spin pays nothing";

    lobby.Pass(61);
    EXPECT_TRUE(lobby.daily->HaveDailySpin());
    EXPECT_TRUE(lobby.Wheel()->spinButton->interactable);
    lobby.TapSpin();
    ASSERT_TRUE(lobby.Wheel()->Spinning());
    EXPECT_EQ(lobby.player->Coins(), kStartCoins + 20000);
}

// A countdown goes on after a restart and shows hours, minutes and seconds (no days); a turn that
// became available is still there after a restart.
TEST(DailySpinTest, TheCountdownAndAnAvailableTurnSurviveARestart) {
    Testing::TempDir dir;
    const std::string store = dir.File("store.db");
    {
        Lobby first(store, 25, 0, false);
        EXPECT_FALSE(first.daily->HaveDailySpin());
        first.Pass(1);
        EXPECT_EQ(first.Countdown(), "00:59:59") << "25 hours left read as 1 day 00:59:59";
    }
    {
        Lobby second(store, 25, 0, false);
        second.clock.Advance(3601);
        second.engine.RunFrames(2);
        EXPECT_EQ(second.Countdown(), "23:59:59");
        second.Pass(24 * 3600);
        EXPECT_TRUE(second.daily->HaveDailySpin());
    }
    Lobby third(store, 25, 0, false);
    third.clock.Advance(25 * 3600 + 5);
    EXPECT_TRUE(third.daily->HaveDailySpin());
    EXPECT_FALSE(GlobalTimer::Exist(third.daily->timerName));
    EXPECT_EQ(third.parts.button->gameObject()->FindChild("caption")->GetComponent<UIText>()->text, "FREE SPIN!");
    ASSERT_TRUE(third.Open());
}

// The phone dies right after the tap on SPIN: the next start has the prize once, the turn used and
// the countdown running.
TEST(DailySpinTest, AKillRightAfterTheTapPaysExactlyOnce) {
    Testing::TempDir dir;
    const std::string store = dir.File("store.db");
    ASSERT_TRUE(Testing::RunAndKillAfter(store, [&] {
        Lobby lobby(store, 24, 0, true, true);
        if (!lobby.Open()) _exit(5);
        lobby.TapSpin();
        if (!lobby.Wheel() || !lobby.Wheel()->Spinning()) _exit(6);
    }));
    Lobby again(store);
    EXPECT_EQ(again.player->Coins(), kStartCoins + 10000);
    EXPECT_FALSE(again.daily->HaveDailySpin());
    EXPECT_TRUE(GlobalTimer::Exist(again.daily->timerName));
    EXPECT_FALSE(again.Open());
    EXPECT_EQ(again.player->Coins(), kStartCoins + 10000);
}

}  // namespace
