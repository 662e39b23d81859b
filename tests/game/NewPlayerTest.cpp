#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "game/MachineCatalogue.h"
#include "game/MachineSceneLayout.h"
#include "game/NewPlayer.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "progression/SlotPlayer.h"
#include "spin/SlotControls.h"

using namespace Norq;

namespace {

// A player who has never played opens each shipped machine straight away (the machine scene makes
// the wallet itself) and must be able to afford a good session at the bet the machine starts with.
TEST(NewPlayerTest, EveryShippedMachineGivesANewPlayerAHundredSpinsAtItsDefaultBet) {
    const auto files = MachineCatalogue::MachineFiles();
    ASSERT_GE(files.size(), 4u);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        auto engine = std::make_unique<Engine>();
        Log::SetSink([](LogLevel, std::string_view) {});
        engine->SetFrameClock(std::make_unique<FixedFrameClock>(1.0 / 30));
        std::optional<MachineHud> hud;
        engine->RegisterScene(2, std::filesystem::path(file).stem().string(),
                              [&] { hud = MachineSceneLayout::BuildFromFile(file); });
        engine->LoadScene(2);
        ASSERT_TRUE(hud);
        SlotControls* controls = hud->machine.controls;
        ASSERT_TRUE(engine->RunUntil([&] { return controls->Started(); }, 60));
        engine->RunFrames(2);

        SlotPlayer* player = SlotPlayer::Instance();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->Coins(), NewPlayer::kStartingCoins);
        const std::int64_t bet = controls->TotalBet();
        ASSERT_GT(bet, 0);
        EXPECT_EQ(bet, std::int64_t{controls->LineBet()} * controls->SelectedLinesCount())
            << "no multiplier at the start";
        EXPECT_GE(player->Coins() / bet, 100) << "total bet " << bet;
    }
}

}  // namespace
