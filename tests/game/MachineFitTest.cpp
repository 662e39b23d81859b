#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/LineButtonBehavior.h"
#include "core/SlotGroupBehavior.h"
#include "game/CoinFlight.h"
#include "game/GameScenes.h"
#include "game/MachineCatalogue.h"
#include "game/MachineSceneLayout.h"
#include "game/MachineScreenshots.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/ClipRect.h"
#include "platform/Engine.h"
#include "platform/InputSystem.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "platform/UIRect.h"
#include "progression/SlotPlayer.h"
#include "spin/BalanceGUIController.h"
#include "spin/SlotController.h"
#include "spin/SlotControls.h"
#include "spin/SpinButtonBehavior.h"
#include "support/LayoutCheck.h"
#include "ui/SceneButton.h"

using namespace Norq;

namespace {

constexpr double kDt = 1.0 / 30;
// A machine scene on its own at a screen size, played through the engine's input.
class MachineOnScreen {
public:
    MachineOnScreen(Testing::ScreenShape shape, const std::string& file, std::uint64_t seed = 5) {
        Log::SetSink([](LogLevel, std::string_view) {});
        Screen::SetPixels(shape.width, shape.height);
        Random::InitState(seed);
        engine->SetFrameClock(std::make_unique<FixedFrameClock>(kDt));
        input.Attach(*engine);
        engine->RegisterScene(2, "machine", [this, file] {
            GameScenes::BuildWindowLayer();
            player = GameObject::Create("Player")->AddComponent<SlotPlayer>();
            player->defCoinsCount = 100000;
            hud = MachineSceneLayout::BuildFromFile(file);
        });
        engine->LoadScene(2);
        if (!hud) return;
        engine->RunUntil([this] { return hud->machine.controls->Started() && hud->machine.slot->Initialized(); },
                         60);
        engine->RunFrames(3);
    }
    ~MachineOnScreen() { input.Detach(); }

    static Vector2 CenterOf(const GameObject* g) {
        const ScreenBox b = GuiFader_v2::BoxOf(g);
        return {(b.left + b.right) / 2, (b.bottom + b.top) / 2};
    }
    void Tap(Vector2 at) {
        input.InjectPointerDown(at);
        engine->Tick();
        input.InjectPointerUp(at);
        engine->RunFrames(2);
    }
    // A world object's 2D box as the camera shows it.
    ScreenBox WorldBox(const GameObject* g, Vector2 size) const {
        const Vector3 c = g->transform.position();
        const Vector3 s = g->transform.lossyScale();
        const Vector3 a = hud->camera->WorldToScreenPoint({c.x - size.x * s.x / 2, c.y - size.y * s.y / 2, c.z});
        const Vector3 b = hud->camera->WorldToScreenPoint({c.x + size.x * s.x / 2, c.y + size.y * s.y / 2, c.z});
        return {a.x, a.y, b.x, b.y, 0};
    }
    // Everything a player can touch: the interface's buttons, the line numbers and the hold toggles.
    std::vector<Testing::Touchable> Touchables() const {
        std::vector<Testing::Touchable> all = Testing::TouchablesOnScreen();
        auto world = [&](const GameObject* g) {
            if (const auto* box = g->GetComponent<BoxCollider2D>(); box && g->activeInHierarchy())
                all.push_back({Testing::PathOf(g), WorldBox(g, box->size), g});
        };
        for (const LineButtonBehavior* b : hud->lineButtons) world(b->gameObject());
        for (const SceneButton* b : hud->holdToggles) world(b->gameObject());
        return all;
    }
    // The reel window as the clip rectangle keeps it.
    ScreenBox ReelWindow() const {
        GameObject* reels = hud->machine.reels.front()->gameObject()->parent();
        const ClipRect* clip = reels->GetComponent<ClipRect>();
        return WorldBox(reels, clip->size);
    }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    InputSystem input;
    SlotPlayer* player = nullptr;
    std::optional<MachineHud> hud;
};

std::string Describe(const std::vector<std::string>& faults) {
    std::string out;
    for (const std::string& f : faults) out += "\n  " + f;
    return out;
}

bool Overlap(const ScreenBox& a, const ScreenBox& b) {
    return std::min(a.right, b.right) - std::max(a.left, b.left) > 1 &&
           std::min(a.top, b.top) - std::max(a.bottom, b.bottom) > 1;
}

struct MachineCase {
    const char* name;
    std::string file;
};

class MachineFitTest : public ::testing::TestWithParam<Testing::ScreenShape> {};

// Five reels of three and four rows, a ways machine, the reel hold, jackpots, and three reels: every
// button, line number and hold toggle is on the screen and clear of the others and of the reel
// window, which stays whole on the screen, and the hall leaves no edge uncovered.
TEST_P(MachineFitTest, EveryButtonIsOnTheScreenApartAndClearOfTheReels) {
    const MachineCase cases[] = {{"fruits", MachineCatalogue::MachineFilePath("fruits")},
                                 {"tower", MachineCatalogue::MachineFilePath("tower")},
                                 {"ways243", MachineCatalogue::MachineFilePath("ways243")},
                                 {"three reels", std::string(NORQ_FIXTURE_DIR) + "/machines/expanding_wild.json"}};
    for (const MachineCase& c : cases) {
        SCOPED_TRACE(c.name);
        MachineOnScreen m(GetParam(), c.file);
        ASSERT_TRUE(m.hud);
        const float W = static_cast<float>(Screen::width()), H = static_cast<float>(Screen::height());
        const std::vector<Testing::Touchable> items = m.Touchables();
        EXPECT_EQ(Describe(Testing::LayoutFaults(items)), "");

        const ScreenBox window = m.ReelWindow();
        EXPECT_TRUE(window.left >= 0 && window.right <= W && window.bottom >= 0 && window.top <= H)
            << window.left << "," << window.bottom << " - " << window.right << "," << window.top;
        for (const Testing::Touchable& t : items) EXPECT_FALSE(Overlap(t.box, window)) << t.path << " on the reels";

        GameObject* hall = GameObject::Find("Hall");
        ASSERT_NE(hall, nullptr);
        const SpriteRenderer* art = hall->GetComponent<SpriteRenderer>();
        const Vector2 size{art->sprite->width / art->sprite->pixelsPerUnit, art->sprite->height / art->sprite->pixelsPerUnit};
        const ScreenBox covered = m.WorldBox(hall, size);
        EXPECT_TRUE(covered.left <= 0 && covered.bottom <= 0 && covered.right >= W && covered.top >= H)
            << "the hall leaves an edge of the " << W << "x" << H << " screen bare";

        // The paytable opened from its button: its own buttons on the screen and apart, on every page.
        m.Tap(MachineOnScreen::CenterOf(m.hud->payTableButton->gameObject()));
        m.engine->RunFrames(20);
        for (int page = 0; page < 3; ++page) {
            const auto window = Testing::TouchablesOnScreen();
            ASSERT_FALSE(window.empty());
            ASSERT_NE(window.front().path.find("PayTable"), std::string::npos) << window.front().path;
            EXPECT_EQ(Describe(Testing::LayoutFaults(window)), "") << "page " << page + 1;
            for (const Testing::Touchable& t : window)
                if (t.object->name == "next") m.Tap(MachineOnScreen::CenterOf(t.object));
            m.engine->RunFrames(5);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, MachineFitTest, ::testing::ValuesIn(Testing::kScreenShapes), Testing::ShapeName);

// On an upright phone the big SPIN, tapped where it is drawn, plays a spin and takes its bet.
TEST(MachineFitPlayTest, SpinTappedOnAPortraitPhoneChargesTheBet) {
    MachineOnScreen m({"portrait phone", 1080, 2340}, MachineCatalogue::MachineFilePath("fruits"));
    ASSERT_TRUE(m.hud);
    ASSERT_TRUE(Screen::portrait());
    const std::int64_t before = m.player->Coins();
    const std::int64_t bet = m.hud->machine.controls->TotalBet();
    ASSERT_GT(bet, 0);
    m.Tap(MachineOnScreen::CenterOf(m.hud->spinButton->gameObject()));
    const auto& outcome = m.hud->machine.slot->Outcome();
    ASSERT_TRUE(outcome.has_value()) << "the tap did not start a spin";
    EXPECT_EQ(m.player->Coins(), before - bet + outcome->TotalWin());
}

// The paytable open while a phone turns upright stays whole on the screen.
TEST(MachineFitPlayTest, AnOpenPaytableStaysOnTheScreenWhenThePhoneTurns) {
    MachineOnScreen m({"landscape 16:9", 1920, 1080}, MachineCatalogue::MachineFilePath("fruits"));
    ASSERT_TRUE(m.hud);
    m.Tap(MachineOnScreen::CenterOf(m.hud->payTableButton->gameObject()));
    m.engine->RunFrames(20);
    Screen::SetPixels(1080, 2340);
    m.engine->RunFrames(3);
    const auto window = Testing::TouchablesOnScreen();
    ASSERT_FALSE(window.empty());
    ASSERT_NE(window.front().path.find("PayTable"), std::string::npos) << window.front().path;
    EXPECT_EQ(Describe(Testing::LayoutFaults(window)), "");
}

// What a spin pays and where its reels stop, with the screen turned and resized while the reels run
// and again while the win shows, against the same spin left alone.
TEST(MachineFitPlayTest, ResizingMidSpinAndMidShowKeepsTheOutcomeAndTheCoins) {
    struct Result {
        std::vector<int> stops;
        std::int64_t win = 0, coins = 0, shown = 0;
        int coinsFlown = 0;
    };
    auto play = [](bool resize, bool& resizedWhileSpinning, bool& resizedWhileShowing) {
        MachineOnScreen m({"landscape 16:9", 1920, 1080}, MachineCatalogue::MachineFilePath("fruits"), 9);
        Result r;
        if (!m.hud) return r;
        MachineScreenshots::ForceWin(m.hud->machine);
        m.Tap(MachineOnScreen::CenterOf(m.hud->spinButton->gameObject()));
        SlotController* slot = m.hud->machine.slot;
        const std::int64_t shownAtStart = m.player->ShownCoins();
        // Twenty seconds: the reels turn and stop, the lines and the big win show, the balance counts up.
        for (int frame = 0; frame < 20 * 30; ++frame) {
            if (resize && frame == 8 && slot->ReelsSpin()) {
                Screen::SetPixels(1080, 2340);
                resizedWhileSpinning = true;
            }
            // While the show pays the win into the balance a part at a time.
            const std::int64_t shown = m.player->ShownCoins();
            if (resize && !resizedWhileShowing && shown > shownAtStart && shown < m.player->Coins()) {
                Screen::SetPixels(2520, 1080);
                resizedWhileShowing = true;
            }
            m.engine->Tick();
            r.coinsFlown = std::max(r.coinsFlown, m.hud->coinFlight->Flying());
        }
        if (slot->Outcome()) {
            r.stops = slot->Outcome()->stops;
            r.win = slot->Outcome()->TotalWin();
        }
        r.coins = m.player->Coins();
        r.shown = m.player->ShownCoins();
        return r;
    };
    bool unusedA = false, unusedB = false, spinning = false, showing = false;
    const Result still = play(false, unusedA, unusedB);
    const Result turned = play(true, spinning, showing);
    ASSERT_TRUE(spinning && showing) << "the screen did not change at both moments";
    ASSERT_GT(still.win, 0);
    ASSERT_FALSE(still.stops.empty());
    EXPECT_EQ(turned.stops, still.stops);
    EXPECT_EQ(turned.win, still.win);
    EXPECT_EQ(turned.coins, still.coins);
    EXPECT_EQ(turned.shown, turned.coins) << "the win was shown in full";
    EXPECT_GT(still.coinsFlown, 0) << "the win sent no coins to the balance";
    EXPECT_LE(still.coinsFlown, CoinFlight{}.coinsCount) << "one flock of coins at a time";
}

}  // namespace
