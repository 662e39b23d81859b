#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "core/math/SceneEvent.h"
#include "game/ChestTemplates.h"
#include "platform/UIRect.h"
#include "rewards/ChestBehavior.h"
#include "rewards/ChestMiniGamePU.h"
#include "game/GameScenes.h"
#include "game/MachineCatalogue.h"
#include "game/MachineSceneLayout.h"
#include "game/MachineScreenshots.h"
#include "game/WindowTemplates.h"
#include "platform/Engine.h"
#include "platform/InputSystem.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "progression/SlotPlayer.h"
#include "spin/SlotController.h"
#include "spin/SlotControls.h"
#include "spin/SlotEvents.h"
#include "spin/SpinButtonBehavior.h"
#include "support/LogCapture.h"
#include "ui/GuiController.h"
#include "util/SettingsStoreExtension.h"
#include "wheel/FortuneWheelInstantiator.h"
#include "wheel/WheelController.h"

using namespace Norq;

namespace {

// A shipped machine on a store in memory, with a wealthy player, ready for its first spin.
class MachineMiniGameTest : public ::testing::Test {
protected:
    void Open(const std::string& machine) {
        Random::InitState(5);
        engine.SetFrameClock(std::make_unique<FixedFrameClock>(1.0 / 30));
        input.Attach(engine);
        engine.RegisterScene(2, machine, [&, machine] {
            GameScenes::BuildWindowLayer();
            player = GameObject::Create("Player")->AddComponent<SlotPlayer>();
            player->defCoinsCount = 100000;
            player->saveData = true;
            hud = MachineSceneLayout::BuildFromFile(MachineCatalogue::MachineFilePath(machine));
        });
        engine.LoadScene(2);
        ASSERT_TRUE(hud);
        ASSERT_TRUE(engine.RunUntil([&] { return hud->machine.slot->Initialized(); }, 60));
        engine.RunFrames(3);
    }
    void TearDown() override { input.Detach(); }

    Engine engine;
    Testing::LogCapture quiet;
    InputSystem input;
    std::optional<MachineHud> hud;
    SlotPlayer* player = nullptr;
};

// The fruit machine's scatters open the fortune wheel from their win event: the win show waits while
// the wheel is on screen, the wheel spins by itself and pays at its draw, and the show goes on once
// it has closed.
TEST_F(MachineMiniGameTest, TheFruitMachinesScattersOpenTheWheelAndTheShowWaitsForIt) {
    ASSERT_NO_FATAL_FAILURE(Open("fruits"));
    NorqFW::FortuneWheelInstantiator* fw = hud->miniGames.wheelOpener;
    ASSERT_NE(fw, nullptr);
    ASSERT_EQ(SlotEvents::Instance(), hud->miniGames.events);
    for (const char* action : {"ShowFortuneWheel", "ShowChestMiniGame", "AddLevelProgress_50", "AddLevelProgress_100"})
        EXPECT_TRUE(SceneActions::Has(action)) << action;
    const float progress = player->LevelProgress();
    ASSERT_TRUE(SceneActions::Invoke("AddLevelProgress_50"));
    EXPECT_NE(player->LevelProgress(), progress);

    ASSERT_TRUE(MachineScreenshots::ForceFreeSpins(hud->machine));
    hud->spinButton->PointerDown();
    hud->spinButton->PointerUp();
    ASSERT_TRUE(engine.RunUntil([&] { return fw->MiniGame() != nullptr; }, 30 * 20));
    MachineScreenshots::Unforce(hud->machine);
    const std::int64_t before = player->Coins();
    std::vector<std::int64_t> drawn;
    Connection c = fw->SpinDrawnEvent.Connect([&](std::int64_t coins, bool) { drawn.push_back(coins); });
    GuiController* gui = GuiController::Instance();
    bool noticeWhileWheel = false;
    ASSERT_TRUE(engine.RunUntil(
        [&] {
            noticeWhileWheel = noticeWhileWheel || gui->GetPopUpWindowByDescription(WindowTemplates::kFreeGames);
            return fw->MiniGame() == nullptr;
        },
        30 * 20));
    EXPECT_FALSE(noticeWhileWheel) << "the win show waits while the wheel is on screen";
    ASSERT_EQ(drawn.size(), 1u);
    // The machine's wheel pays multiples of the bet that opened it, from 2 to 50 times.
    const std::int64_t bet = hud->machine.slot->controls->TotalBet();
    ASSERT_GT(bet, 0);
    EXPECT_EQ(drawn[0] % bet, 0) << drawn[0] << " for a bet of " << bet;
    EXPECT_GE(drawn[0] / bet, 2);
    EXPECT_LE(drawn[0] / bet, 50);
    EXPECT_EQ(player->Coins(), before + drawn[0]);
    EXPECT_EQ(SettingsStoreExtension::GetLong(player->saveCoinsKey, 0), before + drawn[0]);
    // The show goes on to the free games it won.
    EXPECT_TRUE(engine.RunUntil([&] { return gui->GetPopUpWindowByDescription(WindowTemplates::kFreeGames); },
                                30 * 10));
    EXPECT_EQ(player->Coins(), before + drawn[0]) << "paid once";
}

// The treasure machine's scatters open the chest game from their win event: the show waits while the
// chests are on screen, a tapped chest pays its bet-sized prize at once and in the store, and the show goes on to
// the free games once the window has closed by itself.
TEST_F(MachineMiniGameTest, TheTreasureMachinesScattersOpenTheChestsAndATapPaysOnce) {
    ASSERT_NO_FATAL_FAILURE(Open("treasure"));
    GuiController* gui = GuiController::Instance();
    auto chests = [&]() -> ChestMiniGamePU* {
        return dynamic_cast<ChestMiniGamePU*>(gui->GetPopUpWindowByDescription(ChestTemplates::kChestMiniGame));
    };
    ASSERT_TRUE(MachineScreenshots::ForceFreeSpins(hud->machine));
    hud->spinButton->PointerDown();
    hud->spinButton->PointerUp();
    ASSERT_TRUE(engine.RunUntil([&] { return chests() != nullptr; }, 30 * 20));
    MachineScreenshots::Unforce(hud->machine);
    engine.RunFrames(60);  // the chests pop up
    ChestMiniGamePU* w = chests();
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(w->chests.empty());
    EXPECT_FALSE(gui->GetPopUpWindowByDescription(WindowTemplates::kFreeGames)) << "the show waits for the chests";
    ChestBehavior* picked = w->chests[1].get();
    const std::int64_t prize = picked->Coins();
    const std::int64_t before = player->Coins();
    Vector3 c[4];
    picked->GetComponent<UIRect>()->GetScreenCorners(c);
    const Vector2 at{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    input.InjectPointerDown(at);
    engine.Tick();
    input.InjectPointerUp(at);
    engine.RunFrames(2);
    // The chests hold 5 to 50 times the bet that opened them.
    const std::int64_t bet = hud->machine.slot->controls->TotalBet();
    EXPECT_GE(prize, 5 * bet);
    EXPECT_LE(prize, 50 * bet);
    EXPECT_EQ(player->Coins(), before + prize);
    EXPECT_EQ(SettingsStoreExtension::GetLong(player->saveCoinsKey, 0), before + prize);
    EXPECT_TRUE(engine.RunUntil([&] { return gui->GetPopUpWindowByDescription(WindowTemplates::kFreeGames); },
                                30 * 10));
    EXPECT_EQ(chests(), nullptr);
    EXPECT_EQ(player->Coins(), before + prize) << "paid once";
}

}  // namespace
