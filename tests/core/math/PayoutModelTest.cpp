/*
 * Checks a payout model against the machine it describes, then checks the model's two ways of
 * estimating against each other. The first test puts the same reel stops through PayoutModel and
 * through the WinController of a started scene, and compares coins, free spins and winning lines.
 * The second measures one fixture exhaustively and by sampling.
 */
#include <gtest/gtest.h>

#include "core/LinesController.h"
#include "core/MachineTestKit.h"
#include "core/math/PayoutModel.h"
#include "game/MachineCatalogue.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "spin/WinController.h"

using namespace Norq;
using namespace Norq::TestKit;

namespace {

// The payout estimates are only worth something if the model pays exactly what the machine pays.
class PayoutModelAgrees : public ::testing::TestWithParam<std::string> {};

TEST_P(PayoutModelAgrees, WithTheWinControllerOnRandomWindows) {
    Engine engine;
    const MachineDefinition def = LoadDefinition(MachineCatalogue::MachineFilePath(GetParam()));
    ASSERT_FALSE(def.reels.empty());
    MachineScene s = BuildStarted(engine, def);
    const PayoutModel model(def);
    ASSERT_EQ(model.LinesCount(), s.linesController->LinesCount());
    EXPECT_EQ(model.FullPaytable().size(), s.slot->payTableFull.size());
    WinController* wc = s.winController;
    Random::InitState(11);
    int wins = 0;
    for (int round = 0; round < 150; ++round) {
        std::vector<int> stops;
        for (const auto& r : def.reels)
            stops.push_back(Random::Range(0, static_cast<int>(r.symbOrder.size())));
        // The scene shows the window the model derives from these stops, so both sides judge the
        // same symbols without turning the reels.
        SetWindow(s, model.Window(stops));
        wc->ResetWin();
        wc->SearchWinSymbols();
        const PayoutModel::Spin spin = model.Evaluate(stops);
        // Widening before the multiplication keeps a large product from overflowing int.
        EXPECT_EQ(spin.Coins(), static_cast<std::int64_t>(wc->GetWinCoins()) * wc->GetPayMultiplier());
        EXPECT_EQ(spin.FreeSpins(),
                  static_cast<std::int64_t>(wc->GetWinSpins()) * wc->GetFreeSpinsMultiplier());
        EXPECT_EQ(spin.winningLines, wc->GetWinLinesCount());
        wins += spin.winningLines > 0;
    }
    // Without enough wins the comparisons above could pass on zeros alone.
    EXPECT_GT(wins, 10);
}

INSTANTIATE_TEST_SUITE_P(Machines, PayoutModelAgrees, ::testing::Values("fruits", "ways243", "tower"));

TEST(PayoutModelTest, ExhaustiveAndSampledEstimatesCountTheSameThing) {
    Engine engine;
    MachineDefinition def = LoadDefinition(FixturePath("fixture.json"));
    const PayoutModel model(def);
    const auto exact = model.Measure(1u << 20, 0, 1);
    // Five reels of six stops give 7776 windows, which fit under the limit of 1048576; the limit
    // of 10 below forces sampling instead.
    EXPECT_EQ(exact.spins, 6.0 * 6 * 6 * 6 * 6);
    const auto sampled = model.Measure(10, 60000, 3);
    EXPECT_EQ(sampled.spins, 60000);
    EXPECT_NEAR(sampled.meanCoins, exact.meanCoins, 0.05 * exact.meanCoins + 0.05);
    EXPECT_NEAR(sampled.meanFreeSpins, exact.meanFreeSpins, 0.1 * exact.meanFreeSpins + 0.01);
    EXPECT_GT(exact.meanFreeSpins, 1);
    // A mean above one free spin per spin makes the expected chain of spins endless, so Rtp
    // reports 0.
    EXPECT_EQ(exact.Rtp(), 0) << "free spins that feed themselves endlessly have no payout figure";
}

}  // namespace
