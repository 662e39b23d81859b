/*
 * Exercises the slot of a machine scene: start-up, spinning, the events it passes on and the
 * clamping of its settings. BuildStarted turns a definition into a running scene, and tests that
 * need another machine edit their own copy of the definition before that call. SpinTo then brings
 * the reels to chosen strip positions, and the visible symbols are compared with what
 * ExpectedWindow derives from the same definition. Tests that spin the reels set a fixed frame
 * clock, so that frame counts stand for known times.
 */
#include <gtest/gtest.h>

#include "core/MachineTestKit.h"
#include "progression/GameEvents.h"
#include "spin/SlotController.h"
#include "spin/WinController.h"

using namespace Norq;
using namespace Norq::TestKit;

namespace {

// Loads the file anew on each call, so a test may edit the result without affecting another.
MachineDefinition Fixture() {
    return LoadDefinition(FixturePath("fixture.json"));
}

TEST(SlotControllerTest, TheMachineThatStartedLastIsCurrent) {
    Engine engine;
    MachineScene a = BuildStarted(engine, Fixture());
    EXPECT_EQ(SlotController::CurrentSlot(), a.slot);
    MachineDefinition d = Fixture();
    d.machineID = "second";
    MachineScene b = BuildStarted(engine, d);
    EXPECT_EQ(SlotController::CurrentSlot(), b.slot);
    EXPECT_EQ(SlotController::CurrentSlot()->MachineID(), "second");
    // Machine a is still alive at this point, but the slot does not fall back to it: after b is
    // gone there is no current slot.
    Destroy(b.root);
    engine.Tick();
    EXPECT_EQ(SlotController::CurrentSlot(), nullptr) << "a destroyed machine is never handed out";
}

TEST(SlotControllerTest, StartUpBuildsReelsPaytableAndGeneratorBeforeTheWinController) {
    Engine engine;
    MachineDefinition d = Fixture();
    d.payTable[0].line = {0, 0, 0, 0, -1};
    d.reels.resize(3);  // the row names reel 4: clamped away at start
    d.lines = {{1, 1, 1}};
    MachineScene s = BuildStarted(engine, d);
    // With three reels, entries from the fourth on become -1, so 0 0 0 0 -1 turns into 0 0 0 -1
    // -1.
    EXPECT_EQ(s.slot->payTable[0].line, (std::vector<int>{0, 0, 0, -1, -1}));
    // [A A A] and its variants with the wild on reels 2 and 3.
    EXPECT_EQ(s.slot->payTableFull.size(), 4u);
    // Reels 2 and 3 can each hold A or the wild, which makes 2 * 2 = 4 rows.
    EXPECT_EQ(s.winController->payTable.size(), 4u) << "the win controller took the full paytable";
    for (auto* reel : s.reels) EXPECT_EQ(reel->slotSymbols.size(), 30u);
    EXPECT_EQ(s.slot->rng->GetRandSymbols().size(), 3u);
}

TEST(SlotControllerTest, SpinsAndWinsAreForwardedToTheGameEvents) {
    Engine engine;
    MachineScene s = BuildStarted(engine, Fixture());
    std::vector<std::string> spins;
    std::vector<std::pair<std::string, std::int64_t>> coins;
    int wins = 0;
    Connection c1 = GameEvents::SpinEvent().Connect([&](const std::string& id) { spins.push_back(id); });
    Connection c2 =
        GameEvents::WinCoinsEvent().Connect([&](const std::string& id, std::int64_t n) { coins.emplace_back(id, n); });
    Connection c3 = GameEvents::WinEvent().Connect([&](const std::string&) { ++wins; });
    s.slot->StartSpinEvent();
    s.slot->AnyWinEvent();
    // 2^53 + 1 is the first whole number that a double cannot hold, so a detour through floating
    // point on the way to the listener would show up as a changed amount.
    s.slot->WinCoinsEvent((std::int64_t{1} << 53) + 1);
    EXPECT_EQ(spins, std::vector<std::string>{"fixture"});
    EXPECT_EQ(coins,
              (std::vector<std::pair<std::string, std::int64_t>>{{"fixture", (std::int64_t{1} << 53) + 1}}));
    EXPECT_EQ(wins, 1);
    Destroy(s.root);
    engine.Tick();
    // The one listener left is c1 of this test.
    EXPECT_EQ(GameEvents::SpinEvent().ListenerCount(), 1u) << "the machine left the hub with its scene";
}

TEST(SlotControllerTest, SimulatedReelsAndOneSymbolStripsStopWhereTheyMust) {
    Engine engine;
    engine.SetFrameClock(std::make_unique<FixedFrameClock>(1.0 / 30));
    MachineDefinition d = Fixture();
    // Reel 2 is simulated and must come to rest at 4 whatever stop is asked for, so the expected
    // stops are overwritten at that index below.
    d.reels[1].simulate = true;
    d.reels[1].simPos = 4;
    // A strip with a single symbol has only position 0 to draw, and its window shows that symbol
    // three times.
    d.reels[3].symbOrder = {1};
    MachineScene s = BuildStarted(engine, d);
    for (int f = 0; f < 20; ++f) {
        engine.Tick();
        EXPECT_EQ(s.slot->rng->GetRandSymbols()[3], 0);
    }
    for (const std::vector<int>& stops : {std::vector<int>{1, 1, 1, 0, 1}, std::vector<int>{5, 0, 3, 0, 2}}) {
        ASSERT_TRUE(SpinTo(engine, s, stops));
        EXPECT_EQ(s.reels[1]->CurrOrderPosition, 4);
        std::vector<int> expected = stops;
        expected[1] = 4;
        EXPECT_EQ(WindowIds(s), ExpectedWindow(d, expected));
        EXPECT_EQ(WindowIds(s)[3], (std::vector<int>{1, 1, 1}));
    }
}

TEST(SlotControllerTest, AnEndlessSpinLandsOnTheStopsDrawnAtItsStart) {
    Engine engine;
    engine.SetFrameClock(std::make_unique<FixedFrameClock>(1.0 / 30));
    MachineDefinition d = Fixture();
    d.mainRotateTime = 0.5f;
    MachineScene s = BuildStarted(engine, d);
    // GetRandSymbols gives a reference, so this overwrites the drawn positions just before the
    // spin takes them.
    s.slot->rng->GetRandSymbols() = {2, 3, 4, 5, 0};
    bool done = false;
    s.slot->SetReelsSpin(true);
    s.slot->StartSpinEvent();
    s.slot->RotateSlotsEndless([&] { done = true; });
    // 90 frames of 1/30 s are 3 seconds, six times the rotation time of 0.5, and still the spin
    // must not finish before StopSlot.
    engine.RunFrames(90);
    EXPECT_FALSE(done);
    for (auto* reel : s.reels) EXPECT_EQ(reel->NextOrderPosition, -1);
    s.slot->StopSlot();
    ASSERT_TRUE(engine.RunUntil([&] { return done; }, 300));
    s.slot->SetReelsSpin(false);
    s.slot->EndSpinEvent();
    EXPECT_EQ(WindowIds(s), ExpectedWindow(d, {2, 3, 4, 5, 0}));
}

TEST(SlotControllerTest, PredictedSymbolsAreLoggedBottomUp) {
    Engine engine;
    engine.SetFrameClock(std::make_unique<FixedFrameClock>(1.0 / 30));
    MachineDefinition d = Fixture();
    d.debugPredictSymbols = true;
    MachineScene s = BuildStarted(engine, d);
    LogCapture log;
    ASSERT_TRUE(SpinTo(engine, s, {0, 1, 2, 3, 5}));
    // Five reels with three visible symbols each give 15 symbol lines. The log counts reels from
    // 0, so reel 5 appears as "Reel: 4".
    EXPECT_EQ(log.Count("------- Reel: "), 5);
    EXPECT_EQ(log.Count("NextSymb ID: "), 15);
    EXPECT_TRUE(log.Has("------- Reel: 4 ------- (down up)"));
    // Reel 5 rests at 5 on the strip 0 1 2 3 0 1: bottom up 1, 0, 1.
    std::vector<std::string> reel5;
    bool in = false;
    // A heading line switches collecting on or off, so only the lines that follow the heading of
    // reel 5 are kept. Its window runs over the strip's end: positions 5, 0 and 1.
    for (const auto& l : log.lines) {
        if (l.second.rfind("------- Reel: ", 0) == 0)
            in = l.second.find("Reel: 4 ") != std::string::npos;
        else if (in)
            reel5.push_back(l.second);
    }
    EXPECT_EQ(reel5, (std::vector<std::string>{"NextSymb ID: 1 ;name : B", "NextSymb ID: 0 ;name : A",
                                               "NextSymb ID: 1 ;name : B"}));
}

TEST(SlotControllerTest, ValidationClampsTheRotationSettings) {
    Engine engine;
    GameObject* g = GameObject::Create("m");
    auto* slot = g->AddComponent<SlotController>();
    // Each of these lies outside its range, and OnValidate moves it to the nearest limit: 40 to
    // 20, 2 to 1, -3 to 0, and a payMult of 0 to 1. The payMult of 4 is valid and must stay.
    slot->mainRotateTimeRandomize = 40;
    slot->inRotTime = 2;
    slot->outRotAngle = -3;
    slot->scatterPayTable.resize(2);
    slot->scatterPayTable[0].payMult = 0;
    slot->scatterPayTable[1].payMult = 4;
    slot->OnValidate();
    EXPECT_EQ(slot->mainRotateTimeRandomize, 20);
    EXPECT_FLOAT_EQ(slot->inRotTime, 1);
    EXPECT_FLOAT_EQ(slot->outRotAngle, 0);
    EXPECT_EQ(slot->scatterPayTable[0].payMult, 1);
    EXPECT_EQ(slot->scatterPayTable[1].payMult, 4);
}

}  // namespace
