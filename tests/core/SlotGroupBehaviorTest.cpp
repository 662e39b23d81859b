/*
 * Checks how a reel turns its drum of 30 cells to a stop and what the window then shows. LoneReel
 * builds one reel without a machine, and the tests spin it, tick the engine and compare angles,
 * strip positions and symbols found. PlayThreeSpins records a whole run, so that forced stops can
 * be compared with natural ones. FixedStops does the same check on complete machines loaded from
 * files. An Engine must exist before the objects are made, so each test creates it first.
 */
#include <gtest/gtest.h>

#include "core/MachineTestKit.h"
#include "core/SlotGroupBehavior.h"
#include "game/MachineCatalogue.h"
#include "platform/Collider2D.h"
#include "platform/Physics2D.h"
#include "platform/Random.h"

using namespace Norq;
using namespace Norq::TestKit;

namespace {

// A reel of its own: three window cells and one symbol per strip position (id = position), so the
// pictures tell strip positions apart.
struct LoneReel {
    SlotGroupBehavior* reel = nullptr;
    std::vector<SlotIconPtr> icons;

    // Gives each strip position its own id, so that an IconID read from a cell is also its
    // position on the strip.
    LoneReel(int stripLength, bool randomStart) {
        GameObject* g = GameObject::Create("Reel 1");
        reel = g->AddComponent<SlotGroupBehavior>();
        for (int i = 0; i < stripLength; ++i) {
            reel->symbOrder.push_back(i);
            icons.push_back(std::make_shared<SlotIcon>(MakeSprite("s" + std::to_string(i), "sprites/s.svg"),
                                                       std::vector<WinSymbolPrefab>{}, true));
        }
        // The distance from the axis to the faces of a drum with 30 faces, each 3.48 high: a face
        // spans 12 degrees, so half a face spans 6. That makes r about 16.56.
        const float r = 3.48f * 0.5f / std::tan(6.0f * 3.14159265f / 180);
        for (int k = 0; k < 3; ++k) {
            GameObject* c = GameObject::Create("RayCaster " + std::to_string(k), g);
            // Cells sit at +12, 0 and -12 degrees on the drum, which is about 3.44, 0 and -3.44 in
            // height, top row first.
            c->transform.localPosition = {0, r * std::sin((1 - k) * 12.0f * 3.14159265f / 180), 0};
            reel->rayCasters.emplace_back(c->AddComponent<RayCaster>());
        }
        // Set before CreateSlotCylinder, which lays out the tape and picks the start position.
        reel->randomStartPosition = randomStart;
        reel->CreateSlotCylinder(icons, 30, MachineSceneBuilder::SymbolCellTemplate(3.13f));
    }
    // Reads a drum cell by its index, whether or not it is in the window.
    int CellShows(int h) const { return reel->slotSymbols[h]->IconID; }
    // Looks the symbols up anew with FindSymbol(), where WindowIds in the kit reads the stored
    // Symbol(). A cell that finds nothing gives -2 in both.
    std::vector<int> Window() const {
        std::vector<int> ids;
        for (auto& rc : reel->rayCasters) {
            SlotSymbol* s = rc->FindSymbol();
            ids.push_back(s ? s->IconID : -2);
        }
        return ids;
    }
};

TEST(SlotGroupBehaviorTest, RandomStartTurnsTheTapeToThePosition) {
    Engine engine;
    std::uint64_t seed = 0;
    // Searches for a seed whose first draw from 0 to 59 is 40, so the test knows the start
    // position in advance.
    for (;; ++seed) {
        Random::InitState(seed);
        if (Random::Range(0, 60) == 40) break;
    }
    // The search used up that draw; seeding again hands the same 40 to the reel.
    Random::InitState(seed);
    LoneReel r(60, true);
    EXPECT_EQ(r.reel->CurrOrderPosition, 40);
    EXPECT_EQ(r.Window(), (std::vector<int>{42, 41, 40})) << "bottom row shows the start position";
    // The 30 cells hold strip positions 25 to 54 around the start. A position sits in the cell of
    // its remainder by 30, so 40 is in cell 10 and 54 in cell 24, while 25 to 29 keep cells 25 to
    // 29.
    for (int h = 0; h <= 24; ++h) EXPECT_EQ(r.CellShows(h), 30 + h) << "cell " << h;
    for (int h = 25; h < 30; ++h) EXPECT_EQ(r.CellShows(h), h) << "cell " << h;
    // The window covers cells 10, 11 and 12, and the top one is 12.
    EXPECT_EQ(r.reel->topSector, 12);
    EXPECT_EQ(r.reel->slotSymbols[7]->gameObject()->name, "SlotSymbol: 07");
}

// The window cells work their symbol out from the drum's angle; at any angle, resting or between two
// cells, they must find the cell that a query of every shape finds (the nearest of those under them).
TEST(SlotGroupBehaviorTest, WindowCellsFindTheSameCellAsAQueryOfEveryShape) {
    Engine engine;
    LoneReel r(40, false);
    // Moved and halved in size, so that the comparison also covers a reel whose world position and
    // scale differ from its local ones.
    r.reel->gameObject()->transform.localPosition = {2.5f, -1, 0};
    r.reel->gameObject()->transform.localScale = {0.5f, 0.5f, 0.5f};
    auto scan = [](Vector3 here) {
        SlotSymbol* best = nullptr;
        float bestDist = 0;
        for (Collider2D* c : Physics2D::OverlapPointAll({here.x, here.y}))
            if (auto* s = c->gameObject()->GetComponent<SlotSymbol>()) {
                // The query looks at x and y only, but the distance includes depth, which
                // separates cells lying behind one another at the same point.
                const float d = (c->transform().position() - here).magnitude();
                if (!best || d < bestDist) best = s, bestDist = d;
            }
        return best;
    };
    GameObject* group = r.reel->TilesGroup.get();
    ASSERT_NE(group, nullptr);
    int found = 0;
    // Goes past two full turns in both directions, so negative angles and angles beyond 360
    // degrees are covered.
    for (float angle = -725; angle <= 725; angle += 1.7f) {
        group->transform.localRotation = Quaternion::AngleAxis(angle, {1, 0, 0});
        for (auto& rc : r.reel->rayCasters) {
            SlotSymbol* expected = scan(rc->transform().position());
            ASSERT_EQ(rc->FindSymbol(), expected) << "at " << angle << " degrees";
            found += expected != nullptr;
        }
    }
    // Without this the test would also pass if both searches found nothing at every angle.
    EXPECT_GT(found, 0);
}

TEST(SlotGroupBehaviorTest, AStripShorterThanTheCylinderRepeatsAndStaysContinuous) {
    Engine engine;
    LoneReel r(20, false);
    // Cells 20 to 29 show positions 0 to 9 again. As 30 is no multiple of 20, cell 29 shows 9
    // beside cell 0 showing 0, so the reel has to renew cells as it turns.
    for (int h = 0; h < 30; ++h) EXPECT_EQ(r.CellShows(h), h % 20);
    EXPECT_EQ(r.Window(), (std::vector<int>{2, 1, 0}));
    EXPECT_FLOAT_EQ(r.reel->GetAngleToNextSymb(0), 20 * 12.0f) << "the current stop is a whole strip away";
    EXPECT_FLOAT_EQ(r.reel->GetAngleToNextSymb(5), 5 * 12.0f);

    // The second 7 asks for the stop the reel already rests at, 19 makes the window wrap (1, 0,
    // 19), and 0 is just one step on from 19.
    for (int stop : {7, 7, 19, 0, 13}) {
        bool done = false;
        r.reel->NextRotateCylinderEase(EaseAnim::EaseLinear, EaseAnim::EaseLinear, EaseAnim::EaseOutBack,
                                       0.5f, 0.1f, 0.2f, 0.2f, 7, 7, stop, [&] { done = true; });
        ASSERT_TRUE(engine.RunUntil([&] { return done; }, 300));
        EXPECT_EQ(r.reel->CurrOrderPosition, stop);
        EXPECT_EQ(r.Window(), (std::vector<int>{(stop + 2) % 20, (stop + 1) % 20, stop}));
    }
}

TEST(SlotGroupBehaviorTest, TravelIsTheDistanceToTheStopPlusWholeStrips) {
    Engine engine;
    LoneReel r(20, false);
    for (int mult : {0, 1, 2}) {
        r.reel->spinSpeedMultiplier = mult;
        const double before = r.reel->TilesAngle();
        const int from = r.reel->CurrOrderPosition;
        bool done = false;
        r.reel->NextRotateCylinderEase(EaseAnim::EaseLinear, EaseAnim::EaseLinear, EaseAnim::EaseLinear, 0.3f,
                                       0, 0.1f, 0.1f, 5, 5, (from + 3) % 20, [&] { done = true; });
        ASSERT_TRUE(engine.RunUntil([&] { return done; }, 300));
        // Turning forward lowers the angle. Three steps of 12 degrees plus 0, 1 or 2 strips of 240
        // give -36, -276 and -516, so TilesAngle() must not be reduced to a single turn.
        EXPECT_NEAR(r.reel->TilesAngle() - before, -(3 + 20 * mult) * 12.0, 1e-6) << "multiplier " << mult;
    }
}

// Asks for a spread of 50 percent, which would allow 0.5 to 1.5 s, and expects the start to stay
// between 0.8 and 1.2 s.
TEST(SlotGroupBehaviorTest, StartDelayIsSpreadByAtMostTwentyPercent) {
    Engine engine;
    engine.SetFrameClock(std::make_unique<FixedFrameClock>(0.01));
    for (int run = 0; run < 3; ++run) {
        LoneReel r(20, false);
        r.reel->spinStartDelay = 1;
        r.reel->spinStartRandomize = 50;
        bool done = false;
        r.reel->NextRotateCylinderEase(EaseAnim::EaseLinear, EaseAnim::EaseLinear, EaseAnim::EaseLinear, 0.5f,
                                       0, 0.3f, 0.3f, 7, 7, 4, [&] { done = true; });
        // With frames of 0.01 s this is 0.78 s, just before the earliest start; the 45 frames
        // below bring it to 1.23 s, just after the latest.
        engine.RunFrames(78);
        EXPECT_EQ(r.reel->TilesAngle(), 0) << "still waiting before 0.8 s";
        engine.RunFrames(45);
        EXPECT_NE(r.reel->TilesAngle(), 0) << "moving after 1.2 s";
        ASSERT_TRUE(engine.RunUntil([&] { return done; }, 300));
        // Each run gets a new reel and a new random delay, so the old reel goes first.
        Destroy(r.reel->gameObject());
        engine.Tick();
    }
}

// A stop of -1 means not yet known: the reel keeps turning and does not call back until
// SetNextOrder supplies one.
TEST(SlotGroupBehaviorTest, AnUndecidedStopKeepsTurningWholeRevolutions) {
    Engine engine;
    LoneReel r(20, false);
    bool done = false;
    r.reel->NextRotateCylinderEase(EaseAnim::EaseLinear, EaseAnim::EaseLinear, EaseAnim::EaseLinear, 0.25f, 0,
                                   0.1f, 0.1f, 5, 5, -1, [&] { done = true; });
    engine.RunFrames(120);  // two seconds: several revolutions
    EXPECT_FALSE(done);
    EXPECT_EQ(r.reel->NextOrderPosition, -1);
    // Three strips of 20 symbols at 12 degrees are 720 degrees, and the angle falls as the reel
    // turns.
    EXPECT_LT(r.reel->TilesAngle(), -3 * 20 * 12.0);
    r.reel->SetNextOrder(11);
    r.reel->SetNextOrder(3);  // only the first stop counts
    ASSERT_TRUE(engine.RunUntil([&] { return done; }, 300));
    EXPECT_EQ(r.reel->CurrOrderPosition, 11);
    EXPECT_EQ(r.Window(), (std::vector<int>{13, 12, 11}));
}

// The spin has no stop, so it is surely still running when its reel goes; the callback must not
// run in the 60 frames that follow.
TEST(SlotGroupBehaviorTest, DestroyingASpinningReelEndsItsMotionQuietly) {
    Engine engine;
    LoneReel r(20, false);
    bool done = false;
    r.reel->NextRotateCylinderEase(EaseAnim::EaseLinear, EaseAnim::EaseLinear, EaseAnim::EaseLinear, 0.25f, 0,
                                   0.1f, 0.1f, 5, 5, -1, [&] { done = true; });
    engine.RunFrames(10);
    Destroy(r.reel->gameObject());
    engine.RunFrames(60);
    EXPECT_FALSE(done);
}

// Everything a resting reel carries from spin to spin, and where the engine's stream stands.
struct ReelRest {
    double angle;
    int curr, top, lastChanged, next, landings;
    std::vector<int> cells, window;
    // Equal only if both runs drew equally often from the random stream, so a forced stop may
    // neither skip a draw nor add one.
    std::uint64_t nextRandom;
    // Compares each member, the angle included, for exact equality; a forced stop that ended a
    // rounding error away would fail.
    bool operator==(const ReelRest&) const = default;
};

// Three spins of a 45-symbol reel (longer than the cylinder, so the tape wraps), each brought to rest
// at the given frame of its own (-1: never, the reel stops by itself). The last spin is endless and
// gets its stop at frame 30.
ReelRest PlayThreeSpins(const std::vector<int>& forceAt) {
    Engine engine;
    // The same seed in an engine of its own gives each call the same start delays, so that forceAt
    // is the only difference between runs.
    Random::InitState(3);
    LoneReel r(45, false);
    r.reel->spinStartDelay = 0.1f;
    r.reel->spinStartRandomize = 20;
    int landings = 0;
    // From 17 to 16 the reel travels 44 of the 45 positions, over the end of the strip.
    const std::vector<int> stops = {17, 16, 40};
    for (std::size_t k = 0; k < stops.size(); ++k) {
        const bool endless = k == 2;
        r.reel->NextRotateCylinderEase(EaseAnim::EaseInOutQuad, EaseAnim::EaseLinear, EaseAnim::EaseOutBack,
                                       1.0f, 0, 0.2f, 0.2f, 7, 7, endless ? -1 : stops[k],
                                       [&] { ++landings; });
        const int before = landings;
        for (int f = 0; landings == before && f < 600; ++f) {
            // Comes before the check for a forced stop, because ForceStop() refuses while the stop
            // is still -1.
            if (endless && f == 30) r.reel->SetNextOrder(stops[k]);
            if (f == forceAt[k]) {
                // ForceStop() runs the landing callback before it returns, so landings has already
                // risen here and the loop ends without another tick.
                EXPECT_TRUE(r.reel->ForceStop()) << "spin " << k << " frame " << f;
                EXPECT_EQ(landings, before + 1) << "landed within the call";
                EXPECT_FALSE(r.reel->Turning());
            }
            if (landings == before) engine.Tick();
        }
        EXPECT_FALSE(r.reel->ForceStop()) << "nothing to stop at rest";
        // Extra frames at rest would reveal a second landing left over from the stopped motion.
        engine.RunFrames(30);
        EXPECT_EQ(landings, static_cast<int>(k) + 1) << "one landing per spin";
    }
    std::vector<int> cells;
    for (int h = 0; h < 30; ++h) cells.push_back(r.CellShows(h));
    return ReelRest{r.reel->TilesAngle(),
                    r.reel->CurrOrderPosition,
                    r.reel->topSector,
                    r.reel->lastChanged,
                    r.reel->next,
                    landings,
                    cells,
                    r.Window(),
                    Random::NextU64()};
}

TEST(SlotGroupBehaviorTest, AReelBroughtToRestEndsAsIfItHadStoppedByItself) {
    // Frames count from 0, so -1 never matches and no spin is forced.
    const ReelRest natural = PlayThreeSpins({-1, -1, -1});
    EXPECT_EQ(natural.curr, 40);
    EXPECT_EQ(natural.window, (std::vector<int>{42, 41, 40}));
    // Before the start delay has passed, in the wind-up, in the main rotation, in the settle, and in
    // the whole revolutions of an endless spin once its stop is known.
    const std::vector<std::vector<int>> moments = {{0, 9, 31}, {9, 50, 45}, {50, 84, 31}, {84, 0, 50}};
    // The delay of 0.1 s spread by 20 percent lasts 0.08 to 0.12 s, so frame 0 falls inside it.
    // The third number is above 30 in each row, since the endless spin gets its stop at frame 30.
    for (const auto& at : moments) {
        SCOPED_TRACE(::testing::PrintToString(at));
        EXPECT_EQ(PlayThreeSpins(at), natural);
    }
}

TEST(SlotGroupBehaviorTest, AnEndlessSpinCannotBeBroughtToRestBeforeItHasAStop) {
    Engine engine;
    LoneReel r(20, false);
    bool done = false;
    r.reel->NextRotateCylinderEase(EaseAnim::EaseLinear, EaseAnim::EaseLinear, EaseAnim::EaseLinear, 0.25f, 0,
                                   0.1f, 0.1f, 5, 5, -1, [&] { done = true; });
    engine.RunFrames(30);
    // A refused stop must leave the reel turning; once the stop is known, the same call lands it
    // and runs the callback without a tick in between.
    EXPECT_FALSE(r.reel->ForceStop());
    EXPECT_TRUE(r.reel->Turning());
    r.reel->SetNextOrder(7);
    EXPECT_TRUE(r.reel->ForceStop());
    EXPECT_TRUE(done);
    EXPECT_EQ(r.Window(), (std::vector<int>{9, 8, 7}));
}

TEST(SlotGroupBehaviorTest, ProbabilitiesTriplesAndStripText) {
    Engine engine;
    GameObject* g = GameObject::Create("Reel");
    auto* reel = g->AddComponent<SlotGroupBehavior>();
    reel->symbOrder = {4, 2, 2, 0};
    // The five entries share one icon object; the expected values differ by index, so only the ids
    // and the number of icons count.
    std::vector<SlotIconPtr> icons(5, std::make_shared<SlotIcon>());
    // Id 2 fills two of the four strip places, hence 0.5; ids 1 and 3 are not on the strip and get
    // 0.
    EXPECT_EQ(reel->GetReelSymbHitPropabilities(icons), (std::vector<float>{0.25f, 0, 0.5f, 0, 0.25f}));
    EXPECT_TRUE(reel->GetReelSymbHitPropabilities({}).empty());
    reel->CreateTriples();
    ASSERT_EQ(reel->triples.size(), 4u);
    // The triple that starts at the last position wraps round to the first two.
    EXPECT_EQ(reel->triples[3].ordering, (std::vector<int>{0, 4, 2}));
    EXPECT_EQ(reel->OrderToJsonString(), "{\"list\":[4,2,2,0]}");
    EXPECT_EQ(reel->CheckRaycasters(), "need to setup raycasters");

    LogCapture log;
    reel->orderJsonString = "{\"list\":[1,3]}";
    reel->SetOrderFromJson();
    EXPECT_EQ(reel->symbOrder, (std::vector<int>{1, 3}));
    reel->orderJsonString = "";
    reel->SetOrderFromJson();
    EXPECT_TRUE(log.Has("orderJsonString : empty"));
    reel->orderJsonString = "{\"list\":[1,\"x\"]}";
    reel->SetOrderFromJson();
    EXPECT_EQ(reel->symbOrder, (std::vector<int>{1, 3})) << "a broken text changes nothing";
    reel->symbOrder = {4, 2};
    EXPECT_EQ(reel->OrderTostring(), "0) 4; 1) 2");
}

// The main promise of the reels: after any spin, the window cells read exactly the strip window.
class FixedStops : public ::testing::TestWithParam<std::string> {};

TEST_P(FixedStops, WindowCellsReadTheWindowRuleAfterTheReelsSettle) {
    Engine engine;
    engine.SetFrameClock(std::make_unique<FixedFrameClock>(1.0 / 30));
    const MachineDefinition def = LoadDefinition(GetParam());
    // LoadDefinition returns an empty machine when loading fails, and reels[0] is read below.
    ASSERT_FALSE(def.reels.empty());
    MachineScene s = BuildStarted(engine, def);
    ASSERT_TRUE(s.slot->Initialized());

    // One stop per reel is drawn every frame, each inside its strip.
    std::vector<std::vector<int>> draws;
    for (int f = 0; f < 8; ++f) {
        engine.Tick();
        draws.push_back(s.slot->rng->GetRandSymbols());
        ASSERT_EQ(draws.back().size(), def.reels.size());
        for (std::size_t i = 0; i < def.reels.size(); ++i) {
            EXPECT_GE(draws.back()[i], 0);
            EXPECT_LT(draws.back()[i], static_cast<int>(def.reels[i].symbOrder.size()));
        }
    }
    // Fails if the draws never move on, which the range checks alone would let through.
    EXPECT_NE(draws.front(), draws.back());

    const int n0 = static_cast<int>(def.reels[0].symbOrder.size());
    std::vector<std::vector<int>> spins;
    // The repeated 0 spins to the stop already showing, and n0 - 1 makes the first reel's window
    // wrap over the strip's end. Each further reel stops 3 positions on, so a mix-up between reels
    // shows.
    for (int k : {0, 0, n0 - 1, 5, 17, 2}) {
        std::vector<int> stops;
        for (std::size_t i = 0; i < def.reels.size(); ++i)
            stops.push_back((k + 3 * static_cast<int>(i)) % static_cast<int>(def.reels[i].symbOrder.size()));
        spins.push_back(stops);
    }
    for (const auto& stops : spins) {
        ASSERT_TRUE(SpinTo(engine, s, stops));
        // The generator draws on while the reels turn; this shows that the spin kept the stops it
        // was given.
        EXPECT_EQ(s.slot->randsCache, stops);
        for (std::size_t i = 0; i < s.reels.size(); ++i) EXPECT_EQ(s.reels[i]->CurrOrderPosition, stops[i]);
        // With three rows and stop 5, the cells must read strip positions 7, 6 and 5 from the top.
        EXPECT_EQ(WindowIds(s), ExpectedWindow(def, stops)) << ::testing::PrintToString(stops);
    }
}

INSTANTIATE_TEST_SUITE_P(Machines, FixedStops,
                         ::testing::Values(FixturePath("fixture.json"), MachineCatalogue::MachineFilePath("fruits"),
                                           MachineCatalogue::MachineFilePath("ways243"),
                                           MachineCatalogue::MachineFilePath("tower")),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             const std::string& p = info.param;
                             const auto slash = p.find_last_of('/');
                             // Cuts the folder and the five characters of ".json": "a/fruits.json"
                             // has 13 characters and its slash at 1, so 13 - 1 - 6 leaves the 6 of
                             // "fruits". Test names may hold only letters, digits and underscores,
                             // so the path itself would not do.
                             return p.substr(slash + 1, p.size() - slash - 6);
                         });

}  // namespace
