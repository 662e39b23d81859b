#include <gtest/gtest.h>

#include <cmath>

#include "core/math/MachineFile.h"
#include "core/math/PayoutCalculator.h"
#include "core/math/PayoutMachineBuilder.h"
#include "game/HeadlessSession.h"
#include "game/MachineCatalogue.h"

using namespace Norq;

namespace {

// The game as the spin cycle plays it returns what the exact calculation says it returns: the
// measured return of a seeded session lands inside the 95 % interval around the exact play return.
TEST(PlayReturnTest, SeededSessionLandsInsideTheIntervalOfTheExactReturn) {
    const MachineFileResult file = MachineFile::Load(MachineCatalogue::MachineFilePath("fruits"));
    ASSERT_TRUE(file.ok());
    PayoutCalculator calc(PayoutMachineBuilder::FromDefinition(*file.machine));
    const PayoutFigures exact = PayoutFigures::From(calc.Exhaustive(0, {}));
    ASSERT_TRUE(exact.freeSpinsBounded);

    HeadlessOptions o;
    o.logLevel = LogLevel::Warning;
    o.machineID = "fruits";
    o.autospins = 300;
    o.seed = 2026;
    o.coins = std::int64_t{1} << 40;
    const HeadlessResult r = HeadlessSession(o).Run();
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.CoinsBalance());
    ASSERT_EQ(r.spins, 300);
    const double measured = 100.0 * static_cast<double>(r.totalWin) / static_cast<double>(r.totalBet);
    const double half = 1.96 * exact.stdDevPerSpin * 100.0 / std::sqrt(static_cast<double>(r.spins));
    EXPECT_NEAR(measured, exact.playRtpPercent, half) << "exact " << exact.playRtpPercent << " %, measured "
                                                      << measured << " % over " << r.spins << " spins";
}

}  // namespace

namespace {

// With the expanding wild the game pays the expanded window, and the designer's exact play return
// counts it: a long seeded session lands inside the interval around the exact return with the
// expansion, and far outside the one without it.
TEST(PlayReturnTest, TheExpandingWildIsInTheExactReturnThatASessionMeasures) {
    const std::string dir = std::string(NORQ_FIXTURE_DIR) + "/machines";
    const MachineFileResult file = MachineFile::Load(dir + "/expanding_wild.json");
    ASSERT_TRUE(file.ok());
    ASSERT_TRUE(file.machine->wildFeature.expanding);
    auto exactOf = [](const MachineDefinition& def) {
        return PayoutFigures::From(
            PayoutCalculator(PayoutMachineBuilder::FromDefinition(def)).Exhaustive(0, {}));
    };
    const PayoutFigures exact = exactOf(*file.machine);
    MachineDefinition flat = *file.machine;
    flat.wildFeature.expanding = false;
    const PayoutFigures without = exactOf(flat);

    HeadlessOptions o;
    o.logLevel = LogLevel::Warning;
    o.machineID = "expanding_wild";
    o.machinesDir = dir;
    o.frameTime = 0.25;
    o.autospins = 1500;
    o.seed = 4;
    o.coins = std::int64_t{1} << 40;
    const HeadlessResult r = HeadlessSession(o).Run();
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.CoinsBalance());
    const double measured = 100.0 * static_cast<double>(r.totalWin) / static_cast<double>(r.totalBet);
    const double half = 1.96 * exact.stdDevPerSpin * 100.0 / std::sqrt(static_cast<double>(r.spins));
    EXPECT_NEAR(measured, exact.playRtpPercent, half)
        << "exact " << exact.playRtpPercent << " %, measured " << measured << " % over " << r.spins;
    const double halfWithout = 1.96 * without.stdDevPerSpin * 100.0 / std::sqrt(static_cast<double>(r.spins));
    EXPECT_GT(std::abs(measured - without.playRtpPercent), 2 * halfWithout)
        << "the session looks like the machine without the expansion (" << without.playRtpPercent << " %)";
}

}  // namespace
