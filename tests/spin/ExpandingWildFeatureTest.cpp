// The expanding wild in a built machine scene: what the reels show after a spin, what the spin pays,
// and what the next spin starts from.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "core/ExpandingWildSymbol.h"
#include "core/MachineTestKit.h"
#include "core/math/SpinResolver.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "spin/ExpandingWildFeature.h"
#include "spin/SlotController.h"

namespace Norq {
namespace {

constexpr int A = 0, B = 1, W = 2, S = 3;

// Three reels of three rows: A B W(ild) S(catter). Reel 1 has two wilds in a row, so that a stop can
// show the wild twice on one reel.
MachineDefinition Machine(bool expanding) {
    MachineDefinition d;
    d.machineID = "wilds";
    for (const char* n : {"A", "B", "W", "S"}) d.slotIcons.push_back({n, "", "", true});
    d.slotIcons[S].useWildSubstitute = false;
    for (const auto& strip :
         std::vector<std::vector<int>>{{A, W, W, B, A, B, S}, {B, A, B, A, B, S, A}, {A, B, A, W, B, A, S}}) {
        ReelDefinition r;
        r.symbOrder = strip;
        d.reels.push_back(r);
    }
    d.useWild = true;
    d.wild_id = W;
    d.useScatter = true;
    d.scatter_id = S;
    d.lines = {{1, 1, 1}, {0, 0, 0}, {2, 2, 2}};
    d.payTable = {PayLine({A, A, A}, 10, 0), PayLine({B, B, B}, 20, 0)};
    d.scatterPayTable = {};
    d.wildFeature.expanding = expanding;
    d.mainRotateTime = 0.2f;
    d.mainRotateTimeRandomize = 0;
    d.inRotTime = d.outRotTime = 0.05f;
    return d;
}

class ExpandingWildFeatureTest : public ::testing::Test {
protected:
    void Build(bool expanding) {
        def = Machine(expanding);
        engine.SetFrameClock(std::make_unique<FixedFrameClock>(1.0 / 30));
        s = TestKit::BuildStarted(engine, def);
        feature = dynamic_cast<WildFeature*>(s.slot->wildFeature.get());
        ASSERT_NE(feature, nullptr);
    }
    std::vector<ExpandingWildSymbol*> Graphics() const {
        std::vector<ExpandingWildSymbol*> out;
        for (ExpandingWildSymbol* g : s.root->GetComponentsInChildren<ExpandingWildSymbol>(true))
            if (!g->Closing()) out.push_back(g);
        return out;
    }

    Engine engine;
    TestKit::LogCapture quiet;
    MachineDefinition def;
    MachineScene s;
    WildFeature* feature = nullptr;
};

TEST_F(ExpandingWildFeatureTest, AWildReelBecomesOneColumnOfWildsThatPaysAndIsRestoredAtTheNextSpin) {
    Build(true);
    // Reel 1 shows W W A (the wild on two rows), reel 3 shows W on the top row only.
    const std::vector<int> stops = {0, 0, 1};
    const auto shown = TestKit::ExpectedWindow(def, stops);
    ASSERT_EQ(shown[0], (std::vector<int>{W, W, A}));
    ASSERT_EQ(shown[2][0], W);
    ASSERT_TRUE(TestKit::SpinTo(engine, s, stops));

    const auto window = TestKit::WindowIds(s);
    EXPECT_EQ(window[0], (std::vector<int>{W, W, W}));
    EXPECT_EQ(window[1], shown[1]);
    EXPECT_EQ(window[2], (std::vector<int>{W, W, W}));
    // One picture per wild reel, however many wilds it shows.
    engine.Tick();
    const auto graphics = Graphics();
    ASSERT_EQ(graphics.size(), 2u);
    EXPECT_EQ(graphics[0]->sGB.get(), s.reels[0]);
    EXPECT_EQ(graphics[1]->sGB.get(), s.reels[2]);
    ASSERT_EQ(feature->wildReels.size(), 2u);

    // The spin pays the expanded window: the resolver and the game's own evaluation agree on it.
    const SpinResolver resolver(SlotMath::FromDefinition(def));
    const SpinOutcome o = resolver.ResolveAllLines(stops, 1);
    EXPECT_EQ(o.window, window);
    EXPECT_EQ(o.wildReels, (std::vector<int>{0, 2}));
    EXPECT_EQ(s.slot->BuildSlotMath().expandingWild, true);

    // The cells hide under the picture once it has grown; the next spin starts from what they showed,
    // before any reel turns.
    std::vector<std::vector<SlotSymbol*>> cells(3);
    for (int reel = 0; reel < 3; ++reel)
        for (const auto& rc : s.reels[reel]->rayCasters) cells[reel].push_back(rc->Symbol());
    engine.RunFrames(30);
    EXPECT_FALSE(cells[0][0]->gameObject()->activeSelf());
    EXPECT_TRUE(cells[1][0]->gameObject()->activeSelf());
    s.slot->StartSpinEvent();
    for (int reel = 0; reel < 3; ++reel)
        for (int k = 0; k < 3; ++k) {
            SlotSymbol* cell = cells[reel][k];
            EXPECT_EQ(cell->IconID, shown[reel][k]) << reel << "," << k;
            EXPECT_EQ(cell->Icon, s.slot->slotIcons[shown[reel][k]]) << reel << "," << k;
            EXPECT_TRUE(cell->gameObject()->activeSelf()) << reel << "," << k;
        }
    EXPECT_TRUE(Graphics().empty());
    engine.RunFrames(15);
    EXPECT_TRUE(s.root->GetComponentsInChildren<ExpandingWildSymbol>(true).empty());
    // The hide that was due is gone with the restore.
    EXPECT_TRUE(cells[1][0]->gameObject()->activeSelf());
}

}  // namespace
}  // namespace Norq

namespace Norq {
namespace {

TEST_F(ExpandingWildFeatureTest, WithoutAPictureOrAsThePlainFeatureTheWildsAreOnlyRecorded) {
    for (bool expanding : {false, true}) {
        SCOPED_TRACE(expanding ? "expanding feature without a picture" : "plain wild feature");
        Engine& fresh = engine;
        def = Machine(expanding);
        fresh.SetFrameClock(std::make_unique<FixedFrameClock>(1.0 / 30));
        MachineScene m = MachineSceneBuilder::Build(def);
        if (auto* e = dynamic_cast<ExpandingWildFeature*>(m.slot->wildFeature.get()))
            e->expandingWildPrefab = {};
        fresh.Tick();
        auto* f = dynamic_cast<WildFeature*>(m.slot->wildFeature.get());
        ASSERT_NE(f, nullptr);
        EXPECT_FALSE(m.slot->ExpandsWilds());
        const std::vector<int> stops = {0, 0, 1};
        ASSERT_TRUE(TestKit::SpinTo(fresh, m, stops));
        EXPECT_EQ(TestKit::WindowIds(m), TestKit::ExpectedWindow(def, stops));
        ASSERT_EQ(f->wildSymbols.size(), 3u);  // two on reel 1, one on reel 3
        ASSERT_EQ(f->wildReels.size(), 2u);
        EXPECT_EQ(f->wildReels[0].get(), m.reels[0]);
        EXPECT_EQ(f->wildReels[1].get(), m.reels[2]);
        EXPECT_TRUE(m.root->GetComponentsInChildren<ExpandingWildSymbol>(true).empty());
        EXPECT_TRUE(SlotMath::FromDefinition(def).expandingWild == expanding);
        Destroy(m.root);
        fresh.Tick();
    }
}

}  // namespace
}  // namespace Norq
