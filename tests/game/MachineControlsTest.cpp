/*
 * Plays the fruit machine through injected taps and checks what its controls, labels and state
 * machine do in response. The fixture seeds the random source, fixes the frame time, loads the
 * scene and waits for the slot to be ready, so a test body starts on an idle machine. Helpers turn
 * interface and world objects into screen points, press there, and step the engine until the slot
 * rests. Tests that need a known result pin the reels to losing stops before the first press. The
 * last test swaps the settings store for one that reports a write fault, and puts the memory store
 * back at its end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/LineButtonBehavior.h"
#include "core/LinesController.h"
#include "core/SlotGroupBehavior.h"
#include "core/math/SpinResolver.h"
#include "game/GameScenes.h"
#include "game/MachineCatalogue.h"
#include "game/MachineSceneLayout.h"
#include "game/MachineScreenshots.h"
#include "game/WindowTemplates.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/InputSystem.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIRect.h"
#include "platform/UIText.h"
#include "progression/SlotPlayer.h"
#include "spin/AutoSpinButtonBehavior.h"
#include "spin/FreeInputWinState.h"
#include "spin/GameMenuButtonBeh.h"
#include "spin/IddleState.h"
#include "spin/LevelGUIController.h"
#include "spin/LooseState.h"
#include "spin/SlotController.h"
#include "spin/SlotControls.h"
#include "spin/SlotMenuController.h"
#include "spin/SlotStatistic.h"
#include "spin/SpinButtonBehavior.h"
#include "ui/GuiController.h"
#include "ui/StoreFaultNotice.h"
#include "ui/WarningMessController.h"

using namespace Norq;

namespace {

// Simulated seconds for one frame. Time limits below are frame counts found by dividing by it: 60
// s is about 1800 frames.
constexpr double kDt = 1.0 / 30;

// The fruit machine as a player meets it: every press goes through the engine's input (the mouse on
// the interface, the touch pad for the line numbers in the world).
class MachineControlsTest : public ::testing::Test {
protected:
    // The clock, the seed and the input are in place before the scene loads, so its first frames
    // already run on fixed time. A fatal failure here makes GoogleTest skip the test body, which
    // may therefore use hud, controls and slot without checking them.
    void SetUp() override {
        Log::SetSink([](LogLevel, std::string_view) {});
        Random::InitState(5);
        engine->SetFrameClock(std::make_unique<FixedFrameClock>(kDt));
        input.Attach(*engine);
        // Registering just stores the builder. It runs during LoadScene, which is why hud can be
        // tested straight after that call.
        engine->RegisterScene(2, "fruits", [this] {
            GameScenes::BuildWindowLayer();
            player = GameObject::Create("Player")->AddComponent<SlotPlayer>();
            player->defCoinsCount = 100000;
            hud = MachineSceneLayout::BuildFromFile(MachineCatalogue::MachineFilePath("fruits"));
        });
        engine->LoadScene(2);
        ASSERT_TRUE(hud);
        controls = hud->machine.controls;
        slot = hud->machine.slot;
        // Loading does not finish the start-up: the controls and the slot become ready over later
        // frames, within 60 of them, or two simulated seconds.
        ASSERT_TRUE(engine->RunUntil([this] { return controls->Started() && slot->Initialized(); }, 60));
        engine->RunFrames(3);
    }
    void TearDown() override { input.Detach(); }

    // Corners 0 and 2 lie on one diagonal, so their midpoint is the centre: (100, 40) and (300,
    // 120) give (200, 80). The object must carry a UIRect.
    static Vector2 CenterOf(const GameObject* g) {
        const UIRect* rect = g->GetComponent<UIRect>();
        Vector3 c[4];
        rect->GetScreenCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    // Line numbers stand in the world and not in the interface, so their position has to pass
    // through the camera to become a screen point.
    Vector2 ScreenOf(const LineButtonBehavior* b) const {
        const Vector3 p = hud->camera->WorldToScreenPoint(b->gameObject()->transform.position());
        return {p.x, p.y};
    }
    // The tick between down and up lets the engine see the press and the release in different
    // frames. The two frames after it give the release time to take effect before a test looks.
    void Tap(Vector2 at) {
        input.InjectPointerDown(at);
        engine->Tick();
        input.InjectPointerUp(at);
        engine->RunFrames(2);
    }
    void Tap(const UIButton* b) { Tap(CenterOf(b->gameObject())); }
    // Lines are numbered from 1 and the buttons are indexed from 0, so number must lie between 1
    // and the count of buttons.
    void TapLine(int number) { Tap(ScreenOf(hud->lineButtons[static_cast<std::size_t>(number - 1)])); }
    void TapSpin() { Tap(CenterOf(hud->spinButton->gameObject())); }
    void TapAuto() { Tap(CenterOf(hud->autoSpinButton->gameObject())); }

    // Every following spin stops where no line and no scatter wins.
    void ForceLoss() {
        // Built from the same definition file as the scene, so the stops judged here mean the same
        // symbols on the machine's own reels.
        const SpinResolver resolver(SlotMath::FromDefinition(
            *MachineFile::Load(MachineCatalogue::MachineFilePath("fruits")).machine));
        // A generator of its own with a fixed seed: the search finds the same stops on every run
        // and draws nothing from the game's random source.
        std::mt19937 pick(3);
        std::vector<int> stops(hud->machine.reels.size());
        for (int tries = 0; tries < 10000; ++tries) {
            for (std::size_t i = 0; i < stops.size(); ++i)
                stops[i] = static_cast<int>(pick() % hud->machine.reels[i]->symbOrder.size());
            if (!resolver.ResolveAllLines(stops, 1).AnyWin()) break;
        }
        // The flag stays set on the reels, so one call holds for all the spins of an auto play
        // run.
        for (std::size_t i = 0; i < stops.size(); ++i) {
            hud->machine.reels[i]->simulate = true;
            hud->machine.reels[i]->simPos = stops[i];
        }
    }
    // The auto check matters because the slot also passes through looseState between two auto
    // spins. Without it a wait would end after the first loss with more spins to come.
    bool Resting() const {
        if (slot->ReelsSpin() || slot->ShowRunning() || controls->Auto()) return false;
        auto* s = slot->stateMachine.CurrentState();
        return s == slot->iddleState || s == slot->freeInputWinState || s == slot->looseState;
    }
    // Gives up after 300 simulated seconds, about 9000 frames, so a cycle that never settles fails
    // the caller's assertion and does not hang.
    bool RunUntilResting() {
        return engine->RunUntil([this] { return Resting(); }, static_cast<int>(300 / kDt));
    }
    // What a player can press between spins.
    void ExpectTheControlsWork(const char* when) {
        SCOPED_TRACE(when);
        for (const UIButton* b : {hud->betMinus, hud->betPlus, hud->linesMinus, hud->linesPlus,
                                  hud->menuButton, hud->payTableButton})
            EXPECT_TRUE(b->interactable) << b->gameObject()->name;
        EXPECT_TRUE(hud->menu->ControlActivity());
        EXPECT_TRUE(hud->machine.linesController->ControlActivity());
        EXPECT_TRUE(hud->spinButton->IsInteractable());
        EXPECT_TRUE(hud->autoSpinButton->IsInteractable());
        // The tap is a real change: the line bet stays one higher afterwards, so call this last or
        // allow for the new bet.
        const int bet = controls->LineBet();
        Tap(hud->betPlus);
        EXPECT_EQ(controls->LineBet(), bet + 1) << "a tap on BET +";
    }

    // Made before the input, which joins the running engine's input state.
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    InputSystem input;
    std::optional<MachineHud> hud;
    // These three point at components that belong to the scene. They are filled in during SetUp,
    // and the fixture does not delete them.
    SlotPlayer* player = nullptr;
    SlotControls* controls = nullptr;
    SlotController* slot = nullptr;
};

TEST_F(MachineControlsTest, ATapOnALineNumberSelectsTheLinesUpToIt) {
    struct Case {
        // A number above the active count becomes the new count: 10 active and 15 tapped give 15.
        // A number within it is dropped with those above it: 15 active and 7 tapped leave 6.
        int active, tapped, expected;
    };
    // On a selected line, the tap keeps the lines below it.
    for (const Case c :
         {Case{10, 15, 15}, Case{19, 20, 20}, Case{1, 2, 2}, Case{15, 7, 6}, Case{20, 20, 19}}) {
        controls->SetSelectedLinesCount(c.active, false);
        TapLine(c.tapped);
        EXPECT_EQ(controls->SelectedLinesCount(), c.expected)
            << c.active << " active, " << c.tapped << " tapped";
        EXPECT_EQ(hud->linesText->text, std::to_string(c.expected));
    }
}

TEST_F(MachineControlsTest, AutoPlayThatEndsOnALossGivesTheControlsBack) {
    controls->SetAutoSpinsCount(2);
    ForceLoss();
    TapAuto();
    ASSERT_TRUE(controls->Auto());
    ASSERT_TRUE(RunUntilResting());
    ASSERT_EQ(slot->stateMachine.CurrentState(), slot->looseState);
    EXPECT_EQ(controls->AutoSpinsCounter(), 2);
    ExpectTheControlsWork("after auto play");
}

// Free spins in auto play, the last of them the ninth spin since the last interstitial: the
// interstitial switches auto play off inside that spin's loss show.
TEST_F(MachineControlsTest, AutoPlayEndedByTheInterstitialAfterFreeSpinsGivesTheControlsBack) {
    // Six are already counted, so the three free spins become the seventh, eighth and ninth, and
    // the interstitial falls on the last.
    SlotController::loads = 6;
    controls->SetFreeSpinsCount(3);
    ForceLoss();
    int spins = 0;
    Connection counting = slot->StartSpinEvent.Connect([&] { ++spins; });
    TapAuto();
    ASSERT_TRUE(controls->Auto());
    ASSERT_TRUE(RunUntilResting());
    EXPECT_EQ(spins, 3);
    EXPECT_EQ(controls->FreeSpins(), 0);
    EXPECT_EQ(controls->AutoSpinsCounter(), 0) << "free spins do not count";
    ExpectTheControlsWork("after the free spins");
}

TEST_F(MachineControlsTest, TheAutoCountShowsTheSpinsLeftWhileAutoPlayRuns) {
    controls->SetAutoSpinsCount(3);
    ForceLoss();
    EXPECT_EQ(hud->autoSpinsText->text, "3");
    std::vector<std::string> shown;
    // Called once a frame, it stores a text when it differs from the last one stored, so a number
    // that stays up for many frames gives one entry.
    auto follow = [&] {
        if (shown.empty() || shown.back() != hud->autoSpinsText->text)
            shown.push_back(hud->autoSpinsText->text);
    };
    TapAuto();
    // The first spin has already taken its count by now, so the recorded list starts at 2 and not
    // at 3.
    ASSERT_TRUE(slot->ReelsSpin());
    ASSERT_TRUE(engine->RunUntil(
        [&] {
            // Recorded before the rest check, or the text restored on the final frame would be
            // missing from the list.
            follow();
            return Resting();
        },
        static_cast<int>(60 / kDt)));
    // Counted down as each spin starts; once over, what the next press plays.
    EXPECT_EQ(shown, (std::vector<std::string>{"2", "1", "0", "3"}));

    // Stopped by a tap between two spins: the count is whole again.
    TapAuto();
    EXPECT_EQ(hud->autoSpinsText->text, "2");
    // Auto play is still on in this state, which places the next tap between two spins.
    ASSERT_TRUE(engine->RunUntil([&] { return slot->stateMachine.CurrentState() == slot->looseState; },
                                 static_cast<int>(30 / kDt)));
    TapAuto();
    EXPECT_FALSE(controls->Auto());
    EXPECT_EQ(hud->autoSpinsText->text, "3");
}

TEST_F(MachineControlsTest, TheOpenMenuTakesTheInputAndCoversNoLineNumber) {
    int spins = 0;
    Connection counting = slot->StartSpinEvent.Connect([&] { ++spins; });
    // An ASSERT inside a lambda leaves just the lambda, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    auto open = [&] {
        Tap(hud->menuButton);
        engine->RunFrames(6);
        ASSERT_TRUE(hud->menuSlide->IsOpen());
    };
    ASSERT_NO_FATAL_FAILURE(open());
    Vector3 c[4];
    hud->menuSlide->menuPanel->GetComponent<UIRect>()->GetScreenCorners(c);
    for (const LineButtonBehavior* b : hud->lineButtons) {
        const Vector2 at = ScreenOf(b);
        // The panel is widened by 16 on all four sides, so a number whose centre sits right beside
        // its edge counts as covered too.
        const bool inside =
            at.x > c[0].x - 16 && at.x < c[2].x + 16 && at.y > c[0].y - 16 && at.y < c[2].y + 16;
        EXPECT_FALSE(inside) << b->gameObject()->name << " under the menu";
    }

    // SPIN, a line number and an empty spot: each tap only closes the menu.
    const int lines = controls->SelectedLinesCount();
    const std::vector<std::pair<const char*, std::function<void()>>> outside{
        {"spin", [&] { TapSpin(); }},
        {"line 3", [&] { TapLine(3); }},
        {"the reels", [&] { Tap(hud->windowCenter); }},
        {"the menu button", [&] { Tap(hud->menuButton); }}};
    for (const auto& [where, tap] : outside) {
        // The first pass finds the menu open from the check above. Later passes reopen it, because
        // the tap before closed it.
        if (!hud->menuSlide->IsOpen()) {
            ASSERT_NO_FATAL_FAILURE(open());
        }
        tap();
        engine->RunFrames(6);
        EXPECT_FALSE(hud->menuSlide->IsOpen()) << where;
        EXPECT_EQ(spins, 0) << where;
        EXPECT_EQ(controls->SelectedLinesCount(), lines) << where;
    }

    // Closed, the scene takes its taps again; open, the menu's own buttons work.
    TapLine(3);
    EXPECT_EQ(controls->SelectedLinesCount(), 2);
    ASSERT_NO_FATAL_FAILURE(open());
    Tap(hud->menu->gameObject()->FindChild("menu panel/paytable")->GetComponent<UIButton>());
    engine->RunFrames(10);
    EXPECT_NE(GuiController::Instance()->GetPopUpWindowByDescription(MachineSceneLayout::kPayTable), nullptr);
}

TEST_F(MachineControlsTest, HoldingSpinFillsTheRingUntilAutoPlayIsOn) {
    UIImage* ring = hud->spinHoldRing;
    ASSERT_NE(ring, nullptr);
    EXPECT_FALSE(ring->gameObject()->activeInHierarchy());
    const Vector2 spin = CenterOf(hud->spinButton->gameObject());
    // Adding a half rounds to the nearest frame, where a bare cast could lose one: 1.0 s is 30
    // frames, 0.5 s is 15 and 2.2 s is 66.
    auto hold = [&](double seconds) { engine->RunFrames(static_cast<int>(seconds / kDt + 0.5)); };

    // Let go at 1.5 s: the ring was three quarters full, and it is a plain spin.
    input.InjectPointerDown(spin);
    hold(1.0);
    EXPECT_TRUE(ring->gameObject()->activeInHierarchy());
    // One second of the two needed is half the ring. The tolerance of 0.05 allows for three frames
    // either way.
    EXPECT_NEAR(ring->fillAmount, 0.5f, 0.05f);
    hold(0.5);
    EXPECT_NEAR(ring->fillAmount, 0.75f, 0.05f);
    input.InjectPointerUp(spin);
    engine->Tick();
    EXPECT_FALSE(ring->gameObject()->activeInHierarchy());
    EXPECT_TRUE(slot->ReelsSpin());
    EXPECT_FALSE(controls->Auto());
    ASSERT_TRUE(RunUntilResting());

    // Held past 2 s: full, and auto play on the release.
    controls->SetAutoSpinsCount(1);
    input.InjectPointerDown(spin);
    hold(2.2);
    // 2.2 s would be 1.1 of the ring, so this also shows that the fill stops at 1.
    EXPECT_FLOAT_EQ(ring->fillAmount, 1);
    EXPECT_EQ(hud->hintText->text, "AUTO");
    input.InjectPointerUp(spin);
    engine->Tick();
    EXPECT_FALSE(ring->gameObject()->activeInHierarchy());
    EXPECT_TRUE(controls->Auto());
    ASSERT_TRUE(RunUntilResting());

    // Without hold-to-auto the hold means nothing, and nothing fills.
    controls->holdToAutoSpin = false;
    input.InjectPointerDown(spin);
    hold(1.0);
    EXPECT_FALSE(ring->gameObject()->activeInHierarchy());
    input.InjectPointerUp(spin);
    engine->Tick();
}

}  // namespace

namespace {
// A store that keeps values in memory but says the disk refuses them while *fault is set.
class RefusingBackend final : public SettingsBackend {
public:
    // Keeps the pointer and reads the text anew at each query, so a test can raise or clear the
    // fault while the store is in use. The string must outlive the backend.
    explicit RefusingBackend(const std::string* fault) : fault_(fault) {}
    std::optional<Value> Get(const std::string& key) const override { return values_.Get(key); }
    // The value is kept even during a fault, so the game reads back what it wrote and WriteFault
    // alone reports the trouble.
    void Set(const std::string& key, const Value& value) override { values_.Set(key, value); }
    bool Has(const std::string& key) const override { return values_.Has(key); }
    void Delete(const std::string& key) override { values_.Delete(key); }
    void DeleteAll() override { values_.DeleteAll(); }
    std::string WriteFault() const override { return *fault_; }

private:
    const std::string* fault_;
    MemorySettingsBackend values_;
};

const WarningMessController* StoreNotice() {
    // The cast gives null when no such window is open. The caption is compared as well, so a
    // message box about something else does not count as the notice.
    auto* box = dynamic_cast<WarningMessController*>(
        GuiController::Instance()->GetPopUpWindowByDescription(WindowTemplates::kMessageBox));
    return box && box->IsVisible() && box->Caption() == StoreFaultNotice::caption ? box : nullptr;
}
}  // namespace

// A store that cannot keep what a spin changes stops the spin cycle before the bet, and says why.
TEST_F(MachineControlsTest, NoSpinIsBetWhileTheStoreCannotKeepIt) {
    std::string fault = "3 changed values are not on disk (database or disk is full)";
    SettingsStore::SetBackend(std::make_unique<RefusingBackend>(&fault));
    const std::int64_t coins = player->Coins();
    const unsigned spins = slot->spinCount;
    // Both ways of starting a spin are tried. The notice has to be gone at the end of a pass, or
    // the next one could mistake the old notice for its own.
    for (const char* how : {"spin", "auto"}) {
        SCOPED_TRACE(how);
        std::string(how) == "spin" ? TapSpin() : TapAuto();
        engine->RunFrames(10);
        EXPECT_EQ(player->Coins(), coins);
        EXPECT_EQ(slot->spinCount, spins);
        EXPECT_FALSE(controls->Auto());
        EXPECT_TRUE(StoreNotice());
        EXPECT_TRUE(Resting());
        // The notice goes by itself; the controls stay the player's.
        engine->RunFrames(static_cast<int>((StoreFaultNotice::showTime + 2) / kDt));
        EXPECT_FALSE(StoreNotice());
    }
    // Once the disk takes the values again, play goes on.
    fault.clear();
    TapSpin();
    EXPECT_EQ(player->Coins(), coins - controls->TotalBet());
    EXPECT_EQ(slot->spinCount, spins + 1);
    EXPECT_FALSE(StoreNotice());
    // Replaces the backend while the fault string it points to still exists. The checks above are
    // EXPECTs, so a failed one does not skip this step.
    SettingsStore::UseMemory();
}
