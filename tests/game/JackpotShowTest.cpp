/*
 * Builds a slot machine scene in a running engine, taps it through injected pointer events and
 * checks how its jackpots are laid out, paid and shown. The fixture registers a scene whose
 * builder fills in the player and the hud, loads it and waits for the slot to be ready; the tests
 * then reach the machine through that hud. One test inspects the displays at rest. The other
 * forces a jackpot, spins, and follows the win from the stored coins to the window and the
 * machine's lamps and fountains, then checks the state after the window closes. Time moves only as
 * the tests run frames of 1/30 second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/GameScenes.h"
#include "game/MachineCatalogue.h"
#include "game/MachineSceneLayout.h"
#include "game/MachineScreenshots.h"
#include "game/WindowTemplates.h"
#include "platform/Engine.h"
#include "platform/InputSystem.h"
#include "platform/Random.h"
#include "platform/UIRect.h"
#include "platform/UIText.h"
#include "progression/SlotPlayer.h"
#include "spin/BalanceGUIController.h"
#include "spin/JackPot.h"
#include "spin/SlotController.h"
#include "spin/SlotControls.h"
#include "spin/SpinButtonBehavior.h"
#include "support/LogCapture.h"
#include "ui/CoinProcAnim.h"
#include "ui/GuiController.h"
#include "ui/GuiFader_v2.h"
#include "ui/LampsController.h"
#include "ui/WarningMessController.h"
#include "ui/WinCelebration.h"
#include "util/SettingsStoreExtension.h"

using namespace Norq;

namespace {

// The cast to unsigned char matters: std::toupper is undefined for negative values, which a plain
// char may hold for bytes above 127.
std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

struct JackpotCase {
    const char* machine;
    // Index into hud->jackpots, counted from 0, so {"ways243", 1} is that machine's second
    // jackpot.
    std::size_t jackpot;
};

// A shipped machine with jackpots as the game builds it, played through the engine's pointer input.
class JackpotShowTest : public ::testing::TestWithParam<JackpotCase> {
protected:
    void SetUp() override {
        engine = std::make_unique<Engine>();
        quiet.emplace();
        // A fixed seed and a fixed frame step make runs repeatable; at 1/30 second a frame, 30
        // frames are one second.
        Random::InitState(11);
        engine->SetFrameClock(std::make_unique<FixedFrameClock>(1.0 / 30));
        input = std::make_unique<InputSystem>();
        input->Attach(*engine);
        const std::string id = GetParam().machine;
        // The builder runs during LoadScene and writes player and hud through the captured this,
        // so neither may be used before that call.
        engine->RegisterScene(2, id, [this, id] {
            GameScenes::BuildWindowLayer();
            player = GameObject::Create("Player")->AddComponent<SlotPlayer>();
            player->defCoinsCount = 100000;
            player->saveData = true;
            hud = MachineSceneLayout::BuildFromFile(MachineCatalogue::MachineFilePath(id));
        });
        engine->LoadScene(2);
        ASSERT_TRUE(hud);
        controls = hud->machine.controls;
        slot = hud->machine.slot;
        // Input before the controls have started and the slot is initialized could be lost, so the
        // tests begin only once both report ready.
        ASSERT_TRUE(engine->RunUntil([this] { return controls->Started() && slot->Initialized(); }, 60));
        engine->RunFrames(3);
    }
    void TearDown() override {
        // Input lets go of the engine while the engine still exists; the engine goes last.
        input->Detach();
        input.reset();
        quiet.reset();
        engine.reset();
    }
    // Corners 0 and 2 are diagonal opposites, so their midpoint is the centre: (100, 50) and (300,
    // 110) give (200, 80). The object must carry a UIRect.
    static Vector2 CenterOf(const GameObject* g) {
        const UIRect* rect = g->GetComponent<UIRect>();
        Vector3 c[4];
        rect->GetScreenCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    // Press and release need a frame between them to be seen as separate events. The centre is
    // worked out again for the release in case the object moved. A failed assertion here leaves
    // only Tap, not the calling test.
    void Tap(const GameObject* g) {
        ASSERT_NE(g, nullptr);
        input->InjectPointerDown(CenterOf(g));
        engine->Tick();
        input->InjectPointerUp(CenterOf(g));
        engine->RunFrames(2);
    }
    // Null means either no GUI controller or no open jackpot window; the tests poll it to see the
    // window open and close.
    PopUpsController* JackpotWindow() const {
        GuiController* gui = GuiController::Instance();
        return gui ? gui->GetPopUpWindowByDescription(WindowTemplates::kJackpotWin) : nullptr;
    }
    // The default of -1 keeps a balance that was never saved distinct from a saved 0.
    static std::int64_t StoredCoins() { return SettingsStoreExtension::GetLong("nq_slot_coins", -1); }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<InputSystem> input;
    std::optional<Testing::LogCapture> quiet;
    std::optional<MachineHud> hud;
    // These three are borrowed pointers into the loaded scene and hold only while the engine
    // lives.
    SlotPlayer* player = nullptr;
    SlotControls* controls = nullptr;
    SlotController* slot = nullptr;
};

// Every jackpot of the machine has its display beside the reels, inside the screen and clear of the
// reel window and of each other.
TEST_P(JackpotShowTest, TheDisplayShowsEachJackpotsNameAndAmountClearOfTheReels) {
    ASSERT_EQ(hud->jackpots.size(), hud->machine.jackPots.size());
    // The hud measures y down from the top of a 720 high screen, while ScreenBox measures it up
    // from the bottom. A centre y of 300 with height 400 gives bottom 720 - 300 - 200 = 220 and
    // top 620.
    const ScreenBox window{
        hud->windowCenter.x - hud->windowSize.x / 2, 720 - hud->windowCenter.y - hud->windowSize.y / 2,
        hud->windowCenter.x + hud->windowSize.x / 2, 720 - hud->windowCenter.y + hud->windowSize.y / 2};
    const ScreenBox bar = GuiFader_v2::BoxOf(hud->canvas->FindChild("Top bar"));
    const ScreenBox hint = GuiFader_v2::BoxOf(hud->hintText->gameObject());
    // Strict comparisons let boxes share an edge: one ending at x = 400 does not overlap one
    // starting there.
    auto overlap = [](const ScreenBox& a, const ScreenBox& b) {
        return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
    };
    for (std::size_t k = 0; k < hud->jackpots.size(); ++k) {
        const MachineJackpotDisplay& d = hud->jackpots[k];
        JackPot* jp = d.jackpot;
        SCOPED_TRACE(jp->jpName);
        // Compares pointers, not strings: the jackpot must write to the very text object the
        // display shows.
        EXPECT_EQ(jp->amountText.get(), d.amount);
        EXPECT_EQ(d.amount->text, BalanceGUIController::FormatCoins(jp->Amount(), "0,0"));
        EXPECT_EQ(d.title->text, Upper(jp->jpName));
        const ScreenBox box = GuiFader_v2::BoxOf(d.panel);
        EXPECT_TRUE(box.left >= 0 && box.right <= 1280 && box.bottom >= 0 && box.top <= 720);
        EXPECT_FALSE(overlap(box, window));
        EXPECT_FALSE(overlap(box, bar));
        EXPECT_FALSE(overlap(box, hint));
        if (k > 0) {
            EXPECT_FALSE(overlap(box, GuiFader_v2::BoxOf(hud->jackpots[k - 1].panel)));
        }
        EXPECT_EQ(d.lamps->EnabledCount(), 0) << "the lamps are out until a win";
    }
}

// A spin that draws the jackpot pays it once with the spin, opens its window counting up to it with
// fountains, lights the machine's lamps and fountains, and sets the display back to the start amount;
// OK closes the window and ends the show on the machine.
TEST_P(JackpotShowTest, AWonJackpotIsPaidOnceAndShownInItsWindowAndOnTheMachine) {
    const std::size_t k = GetParam().jackpot;
    ASSERT_LT(k, hud->jackpots.size());
    const MachineJackpotDisplay& d = hud->jackpots[k];
    JackPot* jp = d.jackpot;
    // Read before the spin, which adds its own growth before paying: 5000 with a growth of 10 must
    // pay 5010.
    const std::int64_t won = jp->Amount() + jp->GrowthPerSpin();
    const std::int64_t before = player->Coins();

    ASSERT_TRUE(MachineScreenshots::ForceJackpot(hud->machine, k));
    Tap(hud->spinButton->gameObject());
    GuiController* gui = GuiController::Instance();
    // A celebration of the spin's lines comes first, and its player lets it go; the window waits for
    // the first pass over the winning lines, which on a ways machine are many.
    ASSERT_TRUE(engine->RunUntil(
        [&] {
            // Run on every poll, since other popups can hold back the jackpot window.
            for (PopUpsController* w : gui->GetAllPopUps())
                if (w->description != WindowTemplates::kJackpotWin) w->CloseWindow();
            return JackpotWindow() != nullptr;
        },
        30 * 120))
        << "outcome " << (slot->Outcome() ? slot->Outcome()->jackpotHits.size() : 99) << " state "
        << (slot->stateMachine.CurrentState() ? slot->stateMachine.CurrentState()->ToString() : "none")
        << " spin " << slot->ReelsSpin() << " show " << slot->ShowRunning();
    // The forced draw is lifted once the window is up, so it cannot shape a later spin.
    MachineScreenshots::Unforce(hud->machine);

    // Paid once, in the spin's own settling.
    ASSERT_TRUE(slot->Outcome());
    const SpinOutcome& o = *slot->Outcome();
    EXPECT_EQ(o.jackpotCoins, won);
    // With 100000 before, a bet of 50 and a total win of 6010, the store must hold 105960.
    EXPECT_EQ(StoredCoins(), before - o.totalBet + o.TotalWin());
    EXPECT_EQ(d.amount->text, BalanceGUIController::FormatCoins(jp->startAmount, "0,0"));
    EXPECT_EQ(jp->Amount(), jp->startAmount);
    if (jp->SaveData()) {
        EXPECT_EQ(SettingsStoreExtension::GetLong(jp->SaveKey(), -1), jp->startAmount);
    }

    auto* box = dynamic_cast<WarningMessController*>(JackpotWindow());
    ASSERT_NE(box, nullptr);
    GameObject* name = box->gameObject()->FindChild("panel/name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetComponent<UIText>()->text, Upper(jp->jpName));
    EXPECT_TRUE(jp->WinShown());

    // The fountains of the window and of the machine throw coins; the machine's lamps run.
    int windowCoins = 0, machineCoins = 0, litLamps = 0;
    for (int frame = 0; frame < 30 * 3; ++frame) {
        engine->Tick();
        if (WinCelebration* c = box->GetComponentInChildren<WinCelebration>())
            for (const auto& f : c->Fountains())
                if (f) windowCoins = std::max(windowCoins, static_cast<int>(f->gameObject()->childCount()));
        for (CoinProcAnim* f : d.fountains)
            machineCoins = std::max(machineCoins, static_cast<int>(f->gameObject()->childCount()));
        litLamps = std::max(litLamps, d.lamps->EnabledCount());
    }
    EXPECT_GT(windowCoins, 0);
    EXPECT_GT(machineCoins, 0);
    EXPECT_GT(litLamps, 0);
    // One more second lets the count in the window reach its final amount.
    engine->RunFrames(30);
    EXPECT_EQ(box->Message(), BalanceGUIController::FormatCoins(won, "0,0")) << "counted up to the win";

    GameObject* ok = box->gameObject()->FindChild("panel/ok");
    Tap(ok);
    ASSERT_TRUE(engine->RunUntil([&] { return JackpotWindow() == nullptr; }, 30 * 2));
    engine->RunFrames(10);
    EXPECT_FALSE(jp->WinShown()) << "the show on the machine goes with its window";
    EXPECT_EQ(d.lamps->EnabledCount(), 0);
    // The spin may still be showing its wins after the window closes, so the final balances wait
    // for it to finish.
    ASSERT_TRUE(engine->RunUntil([&] { return !slot->ShowRunning() && !slot->ReelsSpin(); }, 30 * 30));
    for (PopUpsController* w : gui->GetAllPopUps()) w->CloseWindow();
    // Gives the displayed balance time to catch up with the real one before they are compared.
    engine->RunFrames(30);
    EXPECT_EQ(StoredCoins(), before - o.totalBet + o.TotalWin()) << "nothing paid twice";
    EXPECT_EQ(player->ShownCoins(), player->Coins());
    EXPECT_EQ(d.amount->text, BalanceGUIController::FormatCoins(jp->startAmount, "0,0"));
}

// The generator names the cases "tower_0", "ways243_0" and "ways243_1"; gtest needs these names
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Machines, JackpotShowTest,
                         ::testing::Values(JackpotCase{"tower", 0}, JackpotCase{"ways243", 0},
                                           JackpotCase{"ways243", 1}),
                         [](const auto& info) {
                             return std::string(info.param.machine) + "_" +
                                    std::to_string(info.param.jackpot);
                         });

}  // namespace
