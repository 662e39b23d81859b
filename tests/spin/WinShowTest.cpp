/*
 * Plays whole spins on the test machine and checks what the player sees of a win: lines drawn, win
 * objects on the symbols, sparkles, and the windows that follow. Tests set up the scene inside
 * Build's callback, before the machine starts, then force the stops, click the spin button and
 * advance the engine frame by frame. Most of the timing hangs on the first pass of the win show,
 * which level-ups and free-spin notices have to wait for. The last test stands apart and checks
 * only the win tiers by arithmetic.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/LineBehavior.h"
#include "core/SlotSymbol.h"
#include "platform/LineRenderer.h"
#include "platform/SpriteRenderer.h"
#include "spin/SpinTestKit.h"
#include "spin/WinController.h"
#include "spin/WinJumpBehavior.h"
#include "spin/WinSpriteBlinkBehavior.h"
#include "spin/WinSpriteProcAnimBehavior.h"
#include "spin/WinSpriteScaleBehavior.h"
#include "spin/WinSpriteSeqAnimBehavior.h"
#include "spin/WinTier.h"

using namespace Norq;
using namespace Norq::SpinKit;

namespace {

// Must match the fixed frame clock set in SetUp, 1/30 s per frame; then kFps * n frames are n
// seconds of game time.
constexpr int kFps = 30;

bool Drawn(LineBehavior* l) {
    // The search includes inactive children, so finding a renderer does not mean it is visible;
    // its enabled flag and the active state of its parents are checked as well. A line without a
    // renderer counts as not drawn.
    auto* r = l->GetComponentInChildren<LineRenderer>(true);
    return r && r->enabled() && r->gameObject()->activeInHierarchy();
}

class WinShowTest : public SpinTest {
protected:
    WinController* win() const { return scene.winController; }
    std::vector<SlotSymbol*> WinningSymbols() const {
        // A set, because a symbol can lie on several winning lines and must count once. The result
        // is ordered by address, not by reel, and symbols that no longer exist are left out.
        std::set<SlotSymbol*> out;
        for (LineBehavior* l : win()->GetWinLines())
            for (const auto& w : l->win->symbols)
                if (SlotSymbol* s = w.get()) out.insert(s);
        return {out.begin(), out.end()};
    }
    // Spins on the three winning lines and runs until the show has begun.
    void SpinToShow() {
        // The stops stay forced after this spin, so a later click lands on the same window unless
        // the test calls ForceStops or Unforce first.
        ForceStops(kWinStops);
        spinButton->ClickEvent();
        ASSERT_TRUE(engine->RunUntil([this] { return win()->ShowRunning(); }, kFps * 20));
    }
};

// The lines of one pass as the machine is set: in turn, all together flashing, or never drawn while
// their symbols still play. The shortest line time is 3 s, whatever is configured.
struct FlashCase {
    WinLineFlashing mode;
    int mostDrawnAtOnce;
};
class WinShowFlashing : public WinShowTest, public ::testing::WithParamInterface<FlashCase> {};

TEST_P(WinShowFlashing, OnePassShowsTheLinesAsConfiguredAndEverySymbolPlays) {
    const FlashCase c = GetParam();
    Build([&](MachineScene& s) {
        s.slot->winLineFlashing = c.mode;
        // Deliberately below the shortest time; the test later expects the controller to hold 3
        // here instead of 1.
        s.winController->lineWinShowTime = 1;
        s.slot->winSymbolBehaviors = {WinSymbolPrefab{"spritescale", Template("pulse", [](GameObject& g) {
                                                          g.AddComponent<WinSpriteScaleBehavior>();
                                                      })}};
    });
    SpinToShow();
    const auto lines = win()->GetWinLines();
    ASSERT_EQ(lines.size(), 3u);
    std::set<SlotSymbol*> played;
    std::vector<int> order;
    int most = 0, frames = 0;
    // The frame limit of 30 seconds ends the loop if the pass never does; the check after it then
    // fails instead of the test hanging.
    while (win()->InFirstPass() && frames < kFps * 30) {
        engine->Tick();
        ++frames;
        int drawn = 0;
        for (LineBehavior* l : lines)
            if (Drawn(l)) {
                ++drawn;
                // A number is added only when it differs from the last one, so a line drawn for
                // many frames is listed once: 1 1 1 2 2 3 becomes 1 2 3.
                if (order.empty() || order.back() != l->number) order.push_back(l->number);
            }
        most = std::max(most, drawn);
        // Collected on every frame, because in turn-by-turn mode the symbols of different lines
        // need not have their win objects at the same time.
        for (SlotSymbol* s : WinningSymbols())
            if (s->wsb) played.insert(s);
    }
    EXPECT_FALSE(win()->InFirstPass());
    EXPECT_EQ(most, c.mostDrawnAtOnce);
    EXPECT_EQ(played.size(), WinningSymbols().size()) << "every winning symbol showed its win object";
    EXPECT_FLOAT_EQ(win()->lineWinShowTime, 3);
    const int lineSteps = c.mode == WinLineFlashing::Sequenced ? 3 : 1;
    // In turn, three lines of 3 s take 3 * 3 * 30 = 270 frames; together or undrawn, the pass is a
    // single step of 90. Three frames of slack are allowed either way.
    EXPECT_NEAR(frames, lineSteps * 3 * kFps, 3);
    if (c.mode == WinLineFlashing::Sequenced) {
        std::vector<int> expected;
        for (LineBehavior* l : lines) expected.push_back(l->number);
        // Only surplus entries at the end are cut. If a line was never drawn the list stays too
        // short and the comparison still fails.
        order.resize(std::min(order.size(), expected.size()));  // the next pass may have begun
        EXPECT_EQ(order, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, WinShowFlashing,
                         ::testing::Values(FlashCase{WinLineFlashing::Sequenced, 1},
                                           FlashCase{WinLineFlashing::All, 3},
                                           FlashCase{WinLineFlashing::None, 0}));

TEST_F(WinShowTest, TheShowSparklesAndRepeatsUntilTheNextSpinCancelsIt) {
    Build([](MachineScene& s) {
        s.slot->particlesStars = Template("stars", [](GameObject&) {});
        s.slot->winSymbolBehaviors = {WinSymbolPrefab{"spritescale", Template("blink", [](GameObject& g) {
                                                          g.AddComponent<SpriteRenderer>();
                                                          g.AddComponent<WinSpriteBlinkBehavior>();
                                                      })}};
    });
    SpinToShow();
    for (SlotSymbol* s : WinningSymbols()) EXPECT_TRUE(s->particles) << s->ToString();
    ASSERT_TRUE(engine->RunUntil([this] { return win()->PassesShown() >= 3; }, kFps * 60));
    EXPECT_TRUE(win()->ShowRunning()) << "it goes on by itself";
    // Taken before the click, because the list is read from the current win lines and the next
    // spin starts over with them.
    const std::vector<SlotSymbol*> symbols = WinningSymbols();

    spinButton->ClickEvent();  // the next spin
    engine->RunFrames(2);
    EXPECT_FALSE(win()->ShowRunning());
    for (SlotSymbol* s : symbols) {
        EXPECT_FALSE(s->wsb);
        EXPECT_FALSE(s->particles);
    }
}

// Each kind of win object, played by every winning symbol; what the player sees of it on the first
// symbol, and that the symbol is whole again once it has gone.
struct KindCase {
    // Names the template and, through the generator at the end of the suite, the test itself, so
    // it has to be unique and made of letters and digits.
    const char* name;
    std::function<void(GameObject&)> build;
    std::function<void(Engine&, SlotSymbol*)> check;
};
class WinObjectKinds : public WinShowTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(WinObjectKinds, EachKindPlaysOnTheSymbolAndLeavesItWhole) {
    const KindCase& c = GetParam();
    Build([&](MachineScene& s) {
        s.slot->winSymbolBehaviors = {WinSymbolPrefab{"spritescale", Template(c.name, c.build)}};
        // The two targets lie above and below the reels for the jump; the other kinds get them
        // too, as the setup is shared.
        GameObject* top = GameObject::Create("top", s.root);
        top->transform.localPosition = {0, 6, 0};
        GameObject* bottom = GameObject::Create("bottom", s.root);
        bottom->transform.localPosition = {0, -12, 0};
        s.slot->topJumpTarget = top;
        s.slot->bottomJumpTarget = bottom;
    });
    // Noted while the machine is at rest, since a win object such as the pulse changes the
    // symbol's own scale once the show runs. Inactive symbols are included so that the winning one
    // is sure to be looked up among them.
    std::vector<std::pair<Weak<SlotSymbol>, Vector3>> scales;
    for (SlotSymbol* s : scene.root->GetComponentsInChildren<SlotSymbol>(true))
        scales.emplace_back(s, s->transform().localScale);
    SpinToShow();
    engine->RunFrames(1);
    // The first line plays first.
    SlotSymbol* symbol = win()->GetWinLines().front()->win->symbols.front().get();
    ASSERT_TRUE(symbol && symbol->wsb) << c.name;
    Vector3 scale{};
    for (const auto& [w, v] : scales)
        if (w.Is(symbol)) scale = v;
    c.check(*engine, symbol);
    // Removed by hand, in the middle of its play for some kinds, so the symbol must recover its
    // scale and its renderer without the animation reaching its end. The frame that follows lets
    // the removal take effect.
    symbol->DestroyWinObject();
    engine->RunFrames(1);
    EXPECT_EQ(symbol->transform().localScale, scale);
    ASSERT_TRUE(symbol->sR);
    EXPECT_TRUE(symbol->sR->enabled());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, WinObjectKinds,
    ::testing::Values(KindCase{"pulse", [](GameObject& g) { g.AddComponent<WinSpriteScaleBehavior>(); },
                               [](Engine& e, SlotSymbol* s) {
                                   // Taken one frame into the show. Five ticks, a sixth of a
                                   // second, must reach the peak of the pulse: with a base of 1
                                   // the largest scale has to lie between 1.08 and 1.12.
                                   const float base = s->transform().localScale.x;
                                   float most = base;
                                   for (int i = 0; i < 5; ++i) {
                                       e.Tick();
                                       most = std::max(most, s->transform().localScale.x);
                                   }
                                   EXPECT_NEAR(most, base * 1.1f, base * 0.02f);
                               }},
                      // A count of 0 still blinks once: out and back in half a second, then it stays.
                      KindCase{"blink",
                               [](GameObject& g) {
                                   g.AddComponent<SpriteRenderer>();
                                   g.AddComponent<WinSpriteBlinkBehavior>()->count = 0;
                               },
                               [](Engine& e, SlotSymbol* s) {
                                   auto* r = s->wsb->GetComponent<SpriteRenderer>();
                                   ASSERT_TRUE(r->sprite) << "it takes the symbol's picture";
                                   EXPECT_GT(r->sortingOrder, s->GetSortingOrder());
                                   int dips = 0;
                                   bool low = false;
                                   for (int i = 0; i < kFps * 2; ++i) {
                                       e.Tick();
                                       // Counts a dip only on the frame where alpha first falls
                                       // below 0.1; low remembers the frame before. Alphas of 0.5,
                                       // 0.05, 0.02, 0.4 make one dip, not two.
                                       if (r->color.a < 0.1f && !low) ++dips;
                                       low = r->color.a < 0.1f;
                                   }
                                   EXPECT_EQ(dips, 1);
                                   EXPECT_FLOAT_EQ(r->color.a, 1);
                               }},
                      KindCase{"jump", [](GameObject& g) { g.AddComponent<WinJumpBehavior>(); },
                               [](Engine& e, SlotSymbol* s) {
                                   auto* jump = s->wsb->GetComponent<WinJumpBehavior>();
                                   ASSERT_TRUE(jump->tweenClone) << "the symbol's copy leaves the reel";
                                   GameObject* clone = jump->tweenClone.get();
                                   const float startY = clone->transform.position().y;
                                   // 30 * 0.2 + 16 = 22 frames, about 0.73 s. The clone is checked
                                   // again right after, because the raw pointer taken above may be
                                   // used only while the clone still exists.
                                   e.RunFrames(kFps * 0.2 + 16);  // grown, then bounced up
                                   ASSERT_TRUE(jump->tweenClone);
                                   EXPECT_NEAR(
                                       clone->transform.lossyScale().x / s->transform().lossyScale().x, 2,
                                       0.05);
                                   EXPECT_GT(clone->transform.position().y, startY);
                                   e.RunFrames(kFps);
                                   EXPECT_FALSE(jump->tweenClone) << "it shrinks away at the bottom";
                               }},
                      KindCase{"frames",
                               [](GameObject& g) {
                                   g.AddComponent<SpriteRenderer>();
                                   auto* a = g.AddComponent<WinSpriteSeqAnimBehavior>();
                                   a->frames = {nullptr, MakeSprite("f1", "sprites/star.svg")};
                                   // At 30 frames a second each picture lasts about three ticks,
                                   // so the one second watched by the check goes through both
                                   // several times. The null picture counts as a frame of its own.
                                   a->frameTime = 0.1f;
                               },
                               [](Engine& e, SlotSymbol* s) {
                                   auto* a = s->wsb->GetComponent<WinSpriteSeqAnimBehavior>();
                                   EXPECT_FALSE(s->sR->enabled()) << "the animation stands in for the symbol";
                                   std::set<int> seen;
                                   for (int i = 0; i < kFps; ++i) {
                                       e.Tick();
                                       seen.insert(a->Frame());
                                   }
                                   EXPECT_EQ(seen.size(), 2u);
                               }},
                      KindCase{"procedural",
                               [](GameObject& g) {
                                   GameObject::Create("picture", &g)->AddComponent<SpriteRenderer>();
                                   g.AddComponent<WinSpriteProcAnimBehavior>();
                               },
                               [](Engine&, SlotSymbol* s) {
                                   EXPECT_FALSE(s->sR->enabled());
                                   auto* r = s->wsb->GetComponentInChildren<SpriteRenderer>(true);
                                   ASSERT_TRUE(r->sprite);
                                   EXPECT_GT(r->sortingOrder, s->GetSortingOrder());
                               }}),
    [](const ::testing::TestParamInfo<KindCase>& i) { return std::string(i.param.name); });

TEST_F(WinShowTest, TheAddedDrawOrderWrapsAfterAHundred) {
    Build();
    std::vector<int> got;
    // The machine is built but not spun, so no win object has taken a number and the first is 1.
    // The numbers run 1 to 100, then 0, then 1 again, which takes 102 calls to see.
    for (int i = 0; i < 102; ++i) got.push_back(WinSymbolBehavior::GetNextAddSortingOrder());
    EXPECT_EQ(got.front(), 1);
    EXPECT_EQ(got[99], 100);
    EXPECT_EQ(got[100], 0);
    EXPECT_EQ(got[101], 1);
}

// The windows of a spin wait for the first pass of its win show: the player sees every line and the
// scatters that won the free spins before anything covers them.
TEST_F(WinShowTest, TheLevelUpAndTheFreeSpinsNoticeWaitForTheFirstPass) {
    // Registers itself as the window manager for as long as it lives. With keepWindowsOpen left
    // false it reports no open window, so nothing in the game waits for one to be closed.
    FakeWindows windows;
    Build([](MachineScene& s) {
        s.slot->FreeGamesPUPrefab = Template("FreeGames", [](GameObject&) {});
        s.slot->winSymbolBehaviors = {WinSymbolPrefab{"spritescale", Template("pulse", [](GameObject& g) {
                                                          g.AddComponent<WinSpriteScaleBehavior>();
                                                      })}};
    });
    player->SetLevelProgress(99);
    bool levelUpInFirstPass = true;
    int levelUps = 0;
    Connection c = player->ChangeLevelEvent.Connect([&](int, std::int64_t, bool) {
        ++levelUps;
        // Read inside the event, since by the time the machine rests the first pass is over
        // anyway. Starting from true makes a missing event fail the check.
        levelUpInFirstPass = win()->InFirstPass();
    });
    SpinToShow();
    ASSERT_TRUE(RunUntilResting(kFps * 60));
    EXPECT_EQ(levelUps, 1);
    EXPECT_FALSE(levelUpInFirstPass);

    ForceStops(kScatterStops);
    spinButton->ClickEvent();
    ASSERT_TRUE(engine->RunUntil([this] { return !win()->scatterWinSymbols.empty(); }, kFps * 20));
    std::set<SlotSymbol*> shown;
    bool noticeInFirstPass = true;
    std::size_t shownAtNotice = 0;
    // Symbols are gathered before the calls are searched on each frame, so the count at the notice
    // includes those showing at that moment. The set keeps symbols whose win object has already
    // gone.
    ASSERT_TRUE(engine->RunUntil(
        [&] {
            for (const auto& w : win()->scatterWinSymbols)
                if (SlotSymbol* sym = w.get(); sym && sym->wsb) shown.insert(sym);
            for (const std::string& call : windows.calls)
                if (call.rfind("window FreeGames", 0) == 0) {
                    noticeInFirstPass = win()->InFirstPass();
                    shownAtNotice = shown.size();
                    return true;
                }
            return false;
        },
        kFps * 60));
    EXPECT_FALSE(noticeInFirstPass);
    EXPECT_EQ(shownAtNotice, 3u) << "the three scatters played before the notice";
}

// Free games end with a window of what they paid, whether the last of them wins or loses.
class FreeGamesTotal : public WinShowTest, public ::testing::WithParamInterface<std::vector<int>> {};

TEST_P(FreeGamesTotal, TheLastFreeGameOpensTheTotalOfTheFreeGames) {
    FakeWindows windows;
    Build([](MachineScene& s) {
        s.slot->FreeGamesPUPrefab = Template("FreeGames", [](GameObject&) {});
        s.slot->FreeSpinsTotalPrefab = Template("FreeSpinsTotal", [](GameObject&) {});
    });
    ForceStops(kScatterStops);
    spinButton->ClickEvent();
    // The trigger is settled once its show runs; the free games stop elsewhere.
    ASSERT_TRUE(engine->RunUntil([&] { return win()->ShowRunning(); }, kFps * 60));
    ForceStops(GetParam());
    // Read after the triggering spin has been settled, so its own pay stays out of the difference
    // and only the free games count.
    const std::int64_t before = player->Coins();
    // No free spins left is not enough by itself: Resting also waits until the reels, the win show
    // and auto play have stopped.
    ASSERT_TRUE(engine->RunUntil([&] { return controls->FreeSpins() == 0 && Resting(); }, kFps * 200));
    const std::int64_t paid = player->Coins() - before;
    // The 4 is the show time, which the fake window manager writes as a whole number. If the
    // balance did not move, the expected text is '0', so a window is required even then.
    const std::string expected = "window FreeSpinsTotal 'FREE SPINS WON' '" + std::to_string(paid) + "' 4";
    std::string calls;
    for (const std::string& call : windows.calls) calls += call + "\n";
    EXPECT_EQ(std::count(windows.calls.begin(), windows.calls.end(), expected), 1) << calls;
}

INSTANTIATE_TEST_SUITE_P(LastGame, FreeGamesTotal, ::testing::Values(kWinStops, kLossStops));

// Big starts at 10 times the bet (30 on 3) and Mega at 25 times (75 on 3); 50 times is Epic. A bet
// of 0 gives no tier. The huge values guard against overflow: INT64_MAX on a twentieth of it is 20
// times and so Big, though 25 times that bet no longer fits in 64 bits.
TEST(WinTier, TiersFollowTheTotalBet) {
    struct Case {
        std::int64_t win, bet;
        WinTier tier;
    } cases[] = {{29, 3, WinTier::None},
                 {30, 3, WinTier::Big},
                 {74, 3, WinTier::Big},
                 {75, 3, WinTier::Mega},
                 {150, 3, WinTier::Epic},
                 {10, 0, WinTier::None},
                 {INT64_MAX, INT64_MAX / 20, WinTier::Big},
                 {INT64_MAX - 1, INT64_MAX, WinTier::None}};
    for (const Case& c : cases) EXPECT_EQ(WinTierOf(c.win, c.bet), c.tier) << c.win << " on " << c.bet;
}

}  // namespace
