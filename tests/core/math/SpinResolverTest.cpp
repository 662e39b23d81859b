#include <gtest/gtest.h>

#include <random>

#include "core/math/MachineFile.h"
#include "core/math/PayoutModel.h"
#include "core/math/SpinResolver.h"

namespace Norq {
namespace {

MachineDefinition LoadShipped(const std::string& name) {
    auto r = MachineFile::Load(std::string(NORQ_ASSET_DIR) + "/machines/" + name + ".json");
    EXPECT_TRUE(r.ok()) << name;
    return *r.machine;
}

TEST(SpinResolverTest, AgreesWithThePayoutModelOnShippedMachines) {
    for (const char* name : {"fruits", "tower", "ways243"}) {
        const MachineDefinition def = LoadShipped(name);
        const SpinResolver resolver(SlotMath::FromDefinition(def));
        const PayoutModel model(def);
        ASSERT_EQ(resolver.Math().LinesCount(), model.LinesCount()) << name;
        std::mt19937_64 gen(11);
        std::vector<int> stops(def.reels.size());
        for (int spin = 0; spin < 2000; ++spin) {
            for (std::size_t i = 0; i < stops.size(); ++i)
                stops[i] = static_cast<int>(gen() % def.reels[i].symbOrder.size());
            const SpinOutcome o = resolver.ResolveAllLines(stops, 1);
            const PayoutModel::Spin s = model.Evaluate(stops);
            ASSERT_EQ(o.coins, s.Coins()) << name << " spin " << spin;
            ASSERT_EQ(o.freeSpins, s.FreeSpins()) << name << " spin " << spin;
            ASSERT_EQ(o.WinningLines(), s.winningLines) << name << " spin " << spin;
        }
    }
}

TEST(SpinResolverTest, CoinArithmeticSaturatesInsteadOfWrapping) {
    using namespace CoinMath;
    EXPECT_EQ(Mul(kMaxCoins / 2, 3), kMaxCoins);
    EXPECT_EQ(Add(kMaxCoins, 1), kMaxCoins);
    EXPECT_EQ(Mul(-5, 3), 0);
    EXPECT_EQ(Multiplier(0), 1);
}

}  // namespace
}  // namespace Norq
