/*
 * Plays the fruit machine through injected pointer input and compares games that start from one
 * seed: played plainly, with a second tap on SPIN during each spin, with turbo switched on, or
 * with both. Table builds engine, scene and wallet, then records coins, reel stops and ticks over
 * the spins. The compared games must agree in coins while the quicker ones take fewer ticks. That
 * works only if they use the random draw alike, so each starts from a fresh Table and makes an
 * equally long visit to the settings window first. The last test needs no machine and follows the
 * turbo setting through two engines.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/SlotGroupBehavior.h"
#include "game/GameScenes.h"
#include "game/MachineCatalogue.h"
#include "game/MachineSceneLayout.h"
#include "game/WindowTemplates.h"
#include "platform/Engine.h"
#include "platform/InputSystem.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "platform/UIButton.h"
#include "platform/UIRect.h"
#include "platform/UIText.h"
#include "progression/SlotPlayer.h"
#include "spin/FreeInputWinState.h"
#include "spin/GameMenuButtonBeh.h"
#include "spin/IddleState.h"
#include "spin/LooseState.h"
#include "spin/SlotController.h"
#include "spin/SlotControls.h"
#include "spin/SlotMenuController.h"
#include "spin/SpinButtonBehavior.h"
#include "ui/GuiController.h"
#include "ui/PopUpsController.h"
#include "ui/TurboSetting.h"

using namespace Norq;

namespace {

// A fixed step of a thirtieth of a second, so tick counts from two games can be compared directly.
constexpr double kDt = 1.0 / 30;

// The fruit machine in an engine of its own, played through the engine's input as a player would.
class Table {
public:
    explicit Table(std::uint64_t seed) {
        Log::SetSink([](LogLevel, std::string_view) {});
        // Seeded before the scene is built, so draws made while it loads and starts also repeat
        // from one Table to the next.
        Random::InitState(seed);
        engine->SetFrameClock(std::make_unique<FixedFrameClock>(kDt));
        input.Attach(*engine);
        engine->RegisterScene(2, "fruits", [this] {
            GameScenes::BuildWindowLayer();
            // The wallet is made ahead of the machine, so the test keeps a pointer to it and sets
            // its default coins.
            player = GameObject::Create("Player")->AddComponent<SlotPlayer>();
            player->defCoinsCount = 100000;
            hud = MachineSceneLayout::BuildFromFile(MachineCatalogue::MachineFilePath("fruits"));
        });
        engine->LoadScene(2);
        // hud is filled by the scene callback, so it can be read only after LoadScene has run it.
        slot = hud->machine.slot;
        controls = hud->machine.controls;
        engine->RunUntil([this] { return controls->Started() && slot->Initialized(); }, 60);
        // These start-up ticks go straight to the engine and are not added to frames, which counts
        // those made by Tap and Run.
        engine->RunFrames(3);
    }
    // Detaches while both objects still exist; the members are destroyed after this body, input
    // before engine.
    ~Table() { input.Detach(); }

    static Vector2 CenterOf(const GameObject* g) {
        Vector3 c[4];
        // Corners 0 and 2 lie on a diagonal, so their mean is the centre: (10, 20) and (110, 60)
        // give (60, 40).
        g->GetComponent<UIRect>()->GetScreenCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    // Press and release on the object, one frame apart.
    void Tap(const GameObject* g) {
        // Worked out once, so the release lands where the press did even if the object moves in
        // between.
        const Vector2 at = CenterOf(g);
        input.InjectPointerDown(at);
        engine->Tick();
        ++frames;
        input.InjectPointerUp(at);
        engine->Tick();
        ++frames;
    }
    void Run(int n) {
        for (int i = 0; i < n; ++i) engine->Tick();
        frames += n;
    }
    bool Resting() const {
        // The state alone does not settle it: turning reels, a running win show or auto play each
        // mean that the game is still busy.
        if (slot->ReelsSpin() || slot->ShowRunning() || controls->Auto()) return false;
        auto* s = slot->stateMachine.CurrentState();
        return s == slot->iddleState || s == slot->freeInputWinState || s == slot->looseState;
    }
    bool RunUntilResting() {
        // Gives up after 300 seconds of game time, about 9000 ticks. It steps through Run so that
        // the waiting counts in frames, which is what the speed comparisons measure.
        for (int i = 0; i < static_cast<int>(300 / kDt); ++i) {
            if (Resting()) return true;
            Run(1);
        }
        return Resting();
    }

    // What a few spins left behind, spin by spin.
    struct Play {
        std::vector<std::int64_t> coins;
        std::vector<std::vector<int>> stops;
        // One entry for each spin with quickStop, empty without it.
        std::vector<bool> landedOnTap;
        std::int64_t frames = 0;
    };
    // Spins by tapping SPIN; with quickStop, taps it again while the reels turn.
    Play PlaySpins(int spins, bool quickStop) {
        Play p;
        const std::int64_t start = frames;
        for (int k = 0; k < spins; ++k) {
            Tap(hud->spinButton->gameObject());
            EXPECT_TRUE(slot->ReelsTurning()) << "spin " << k;
            if (quickStop) {
                // Lets the reels turn for five ticks first. The result is read right after the
                // second tap's release tick, so true means that they landed on that tap and did
                // not run out their time.
                Run(5);
                Tap(hud->spinButton->gameObject());
                p.landedOnTap.push_back(!slot->ReelsTurning());
            }
            EXPECT_TRUE(RunUntilResting()) << "spin " << k;
            p.coins.push_back(player->Coins());
            std::vector<int> at;
            for (SlotGroupBehavior* r : hud->machine.reels) at.push_back(r->CurrOrderPosition);
            p.stops.push_back(at);
            EXPECT_EQ(at, slot->Outcome()->stops) << "the reels rest on the stops the spin was paid for";
        }
        p.frames = frames - start;
        return p;
    }

    // Made before the input, which joins the running engine's input state.
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    InputSystem input;
    std::optional<MachineHud> hud;
    // Pointers into the loaded scene; Table does not delete them.
    SlotPlayer* player = nullptr;
    SlotControls* controls = nullptr;
    SlotController* slot = nullptr;
    std::int64_t frames = 0;
};

// The settings window opened from the machine's menu and closed again, all through the engine's
// input; with turbo, its switch is tapped on the way. The game waits for the player alike in both, so
// the draw stands where it would.
void VisitTheSettings(Table& t, bool switchTurbo) {
    // The tap on the switch toggles, so the visit has to begin with turbo off. The fatal
    // assertions also require a function that returns void.
    ASSERT_FALSE(TurboSetting::On());
    t.Tap(t.hud->menuButton->gameObject());
    t.Run(6);
    t.Tap(t.hud->menu->gameObject()->FindChild("menu panel/settings"));
    // One second of game time for the window to open before it is looked up.
    t.Run(30);
    PopUpsController* settings =
        GuiController::Instance()->GetPopUpWindowByDescription(WindowTemplates::kSettings);
    ASSERT_NE(settings, nullptr);
    GameObject* button = settings->gameObject()->FindChild("panel/Turbo switch");
    ASSERT_NE(button, nullptr);
    UIText* label = button->FindChild("label")->GetComponent<UIText>();
    EXPECT_EQ(label->text, "OFF");
    if (switchTurbo) {
        t.Tap(button);
        EXPECT_TRUE(TurboSetting::On());
        EXPECT_EQ(SettingsStore::GetInt(TurboSetting::kKey), 1);
        EXPECT_EQ(label->text, "ON");
    } else {
        // Stands in for the two ticks of the tap on the switch, so both visits last equally long.
        t.Run(2);
    }
    t.Tap(settings->gameObject()->FindChild("panel/close"));
    t.Run(30);
    ASSERT_TRUE(GuiController::Instance()->HasNoPopUp());
    t.Tap(t.hud->menuButton->gameObject());
    t.Run(6);
    ASSERT_FALSE(t.hud->menuSlide->IsOpen());
    t.frames = 0;
}

// A few spins of a fresh game with the given seed.
Table::Play PlayFruits(std::uint64_t seed, int spins, bool quickStop, bool turbo) {
    // The Table ends with this call, so two games never run side by side; the returned Play holds
    // plain values and outlives it.
    Table t(seed);
    VisitTheSettings(t, turbo);
    return t.PlaySpins(spins, quickStop);
}

}  // namespace

TEST(QuickStopTest, ATapOnSpinWhileTheReelsTurnLandsThemAtOnceAndPaysTheSame) {
    const Table::Play plain = PlayFruits(21, 6, false, false);
    const Table::Play quick = PlayFruits(21, 6, true, false);
    // Compares the length too: six spins, each landed by its second tap.
    EXPECT_EQ(quick.landedOnTap, std::vector<bool>(6, true));
    EXPECT_EQ(quick.stops, plain.stops);
    EXPECT_EQ(quick.coins, plain.coins);
    // If the balance never moved, the equal coins above would prove little.
    EXPECT_NE(plain.coins.front(), plain.coins.back()) << "the spins cost and paid something";
    EXPECT_LT(quick.frames, plain.frames);
}

// While the reels turn a press on SPIN stops them: holding it does not teach or start auto play.
TEST(QuickStopTest, HoldingSpinWhileTheReelsTurnStopsThemWithoutAutoPlay) {
    Table t(4);
    // Holding must be able to start auto play here, or the test would pass for the wrong reason.
    t.controls->holdToAutoSpin = true;
    t.slot->mainRotateTime = 6;  // still turning once the hold has become long
    t.Tap(t.hud->spinButton->gameObject());
    ASSERT_TRUE(t.slot->ReelsTurning());
    const std::string hint = t.hud->hintText->text;
    // Pressed by hand, because Tap would release after one tick.
    const Vector2 at = Table::CenterOf(t.hud->spinButton->gameObject());
    t.input.InjectPointerDown(at);
    // 75 ticks are 2.5 seconds of holding.
    t.Run(75);
    EXPECT_FALSE(t.hud->spinHoldRing->gameObject()->activeInHierarchy());
    EXPECT_EQ(t.hud->hintText->text, hint);
    EXPECT_TRUE(t.slot->ReelsTurning()) << "a press alone stops nothing";
    t.input.InjectPointerUp(at);
    t.Run(1);
    EXPECT_FALSE(t.slot->ReelsTurning());
    EXPECT_FALSE(t.controls->Auto());
    ASSERT_TRUE(t.RunUntilResting());
    // Asked again at rest, in case the long press takes effect only once the reels have landed.
    EXPECT_FALSE(t.controls->Auto());
}

TEST(TurboTest, TheSwitchInTheSettingsWindowShortensSpinsAndKeepsTheirCoins) {
    const Table::Play plain = PlayFruits(9, 5, false, false);
    const Table::Play fast = PlayFruits(9, 5, false, true);
    const Table::Play both = PlayFruits(9, 5, true, true);
    EXPECT_EQ(fast.stops, plain.stops);
    EXPECT_EQ(fast.coins, plain.coins);
    EXPECT_EQ(both.coins, plain.coins);
    // Multiplies before dividing, since 3 / 4 alone is 0 in integers: 1000 plain ticks set the
    // limit at 750.
    EXPECT_LT(fast.frames, plain.frames * 3 / 4);
    EXPECT_LT(both.frames, fast.frames);
}

TEST(TurboTest, TheChoiceSurvivesARestartAndARunOnlySwitchLeavesTheStoreAlone) {
    // Carries the stored value from the first engine to the second; the two scopes below play the
    // part of the restart.
    auto store = std::make_shared<MemorySettingsBackend>();
    {
        Engine engine;
        EXPECT_FALSE(TurboSetting::On());
        EXPECT_FLOAT_EQ(TurboSetting::TimeFactor(), 1.0f);
        int changes = 0;
        Connection c = TurboSetting::ChangeTurboEvent().Connect([&](bool) { ++changes; });
        TurboSetting::Set(true);
        // Setting the same value again must not raise the event, so changes stays at 1.
        TurboSetting::Set(true);
        EXPECT_EQ(changes, 1);
        EXPECT_FLOAT_EQ(TurboSetting::TimeFactor(), TurboSetting::kTurboTimeFactor);
        EXPECT_FLOAT_EQ(TurboSetting::Scaled(4.0f), 4.0f * TurboSetting::kTurboTimeFactor);
        store->Set(TurboSetting::kKey, SettingsStore::GetInt(TurboSetting::kKey));
    }
    {
        Engine engine;
        // Put in place before the setting is first asked for in this engine.
        SettingsStore::Backend().Set(TurboSetting::kKey, *store->Get(TurboSetting::kKey));
        EXPECT_TRUE(TurboSetting::On()) << "read back from the store";
        // Changes the setting for this run only: On() turns false while the stored value stays 1.
        TurboSetting::SetForRun(false);
        EXPECT_FALSE(TurboSetting::On());
        EXPECT_EQ(SettingsStore::GetInt(TurboSetting::kKey), 1);
    }
}
