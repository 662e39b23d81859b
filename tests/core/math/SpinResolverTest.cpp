#include <gtest/gtest.h>

#include <random>

#include "core/math/MachineFile.h"
#include "core/math/PayLine.h"
#include "core/math/SpinResolver.h"

namespace Norq {
namespace {

MachineDefinition LoadShipped(const std::string& name) {
    auto r = MachineFile::Load(std::string(NORQ_ASSET_DIR) + "/machines/" + name + ".json");
    EXPECT_TRUE(r.ok()) << name;
    return *r.machine;
}

TEST(SpinResolverTest, CoinArithmeticSaturatesInsteadOfWrapping) {
    using namespace CoinMath;
    EXPECT_EQ(Mul(kMaxCoins / 2, 3), kMaxCoins);
    EXPECT_EQ(Add(kMaxCoins, 1), kMaxCoins);
    EXPECT_EQ(Mul(-5, 3), 0);
    EXPECT_EQ(Multiplier(0), 1);
}

// The key lookup must choose the row the plain search chooses, for ids of the strips and for ids no row
// names (a reel without a cell, a symbol a feature put there).
TEST(SpinResolverTest, TheBestRowIsTheOneThePlainSearchFinds) {
    for (const char* name : {"fruits", "tower", "ways243"}) {
        const MachineDefinition def = LoadShipped(name);
        const SpinResolver resolver(SlotMath::FromDefinition(def));
        const auto& table = resolver.Math().payTableFull;
        const int reels = resolver.Math().ReelsCount();
        const int symbols = static_cast<int>(def.slotIcons.size());
        std::mt19937 gen(5);
        std::vector<int> ids(reels);
        for (int round = 0; round < 20000; ++round) {
            for (int& id : ids) {
                // Mostly one symbol, so that long rows win too.
                const int pick = static_cast<int>(gen() % 20);
                id = pick < 8     ? 0
                     : pick < 18  ? static_cast<int>(gen() % symbols)
                     : pick == 18 ? -2
                                  : symbols + 3;
            }
            ASSERT_EQ(resolver.BestRow(ids.data()), PayLine::FindBestRow(table, ids.data(), reels)) << name;
        }
    }
}

// A reused outcome carries nothing over from the spin before, whatever lines are selected and in what
// order they are given.
TEST(SpinResolverTest, AReusedOutcomeEqualsAFreshOne) {
    const MachineDefinition def = LoadShipped("fruits");
    const SpinResolver resolver(SlotMath::FromDefinition(def));
    std::mt19937_64 gen(3);
    SpinOutcome reused;
    std::vector<int> stops(def.reels.size());
    for (int spin = 0; spin < 3000; ++spin) {
        for (std::size_t i = 0; i < stops.size(); ++i)
            stops[i] = static_cast<int>(gen() % def.reels[i].symbOrder.size());
        std::vector<int> selected;
        for (int l = resolver.Math().LinesCount() - 1; l >= 0; --l)
            if (gen() % 3) selected.push_back(l);
        if (!selected.empty()) selected.push_back(selected.front());  // a repeat counts once
        const std::int64_t lineBet = 1 + static_cast<std::int64_t>(gen() % 5);
        resolver.Resolve(stops, selected, lineBet, 2, reused);
        const SpinOutcome fresh = resolver.Resolve(stops, selected, lineBet, 2);
        ASSERT_EQ(reused.window, fresh.window);
        ASSERT_EQ(reused.coins, fresh.coins);
        ASSERT_EQ(reused.freeSpins, fresh.freeSpins);
        ASSERT_EQ(reused.totalBet, fresh.totalBet);
        ASSERT_EQ(reused.selectedLines, static_cast<int>(selected.size()) - 1);
        ASSERT_EQ(reused.WinningLines(), fresh.WinningLines());
        for (int w = 0; w < fresh.WinningLines(); ++w) {
            ASSERT_EQ(reused.lineWins[w].line, fresh.lineWins[w].line);
            ASSERT_EQ(reused.lineWins[w].reels, fresh.lineWins[w].reels);
            ASSERT_EQ(reused.lineWins[w].cellRows, fresh.lineWins[w].cellRows);
        }
        ASSERT_EQ(reused.HasScatterWin(), fresh.HasScatterWin());
        if (fresh.HasScatterWin()) {
            ASSERT_EQ(reused.scatterWin->cellRows, fresh.scatterWin->cellRows);
        }
    }
}

}  // namespace
}  // namespace Norq
