#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "progression/SlotPlayer.h"
#include "support/KillTest.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace Norq;

namespace {

SlotPlayer* StartPlayer(Engine& engine, bool useReward = true) {
    auto* p = GameObject::Create("Player")->AddComponent<SlotPlayer>();
    p->saveData = true;
    p->levelUpReward = 3000;
    p->useLevelUpReward = useReward;
    engine.RunFrames(1);
    return p;
}

// The level-up reward is kept as the last level paid, stored with the level itself: what a level
// change offers survives until it is taken, and is taken once.
TEST(LevelRewardTest, ALevelStoredAheadBySpinKeepsItsRewardForTheNextStart) {
    Testing::TempDir dir;
    const std::string store = dir.File("store.db");
    ASSERT_TRUE(Testing::RunAndKillAfter(store, [] {
        Testing::LogCapture quiet;
        SlotPlayer* p = StartPlayer(Engine::Current());
        p->SetLevelProgress(60);
        // A spin settled at its draw: the level it will reach is stored before its show adds it.
        p->StoreLevelProgressAhead(250);
    }));
    Engine engine;
    Testing::LogCapture quiet;
    Testing::OpenStore(store);
    SlotPlayer* p = StartPlayer(engine);
    EXPECT_EQ(p->Level(), 3);
    EXPECT_EQ(p->PendingLevelReward(), 9000);
    EXPECT_EQ(p->PendingLevelReward(1), 3000) << "up to a level: only the levels up to it";
    const std::int64_t before = p->Coins();
    EXPECT_EQ(p->TakeLevelReward(1), 3000);
    EXPECT_EQ(p->TakeLevelReward(3), 6000);
    EXPECT_EQ(p->TakeLevelReward(3), 0);
    EXPECT_EQ(p->Coins(), before + 9000);
    EXPECT_EQ(SettingsStore::GetInt("nq_slot_level_rewarded"), 3);
}

TEST(LevelRewardTest, AResetOrAGameWithoutLevelRewardsLeavesNothingPending) {
    Engine engine;
    Testing::LogCapture quiet;
    SlotPlayer* p = StartPlayer(engine);
    p->AddLevel(2);
    EXPECT_EQ(p->PendingLevelReward(), 6000);
    p->SetDefaultData();
    EXPECT_EQ(p->PendingLevelReward(), 0);
    p->AddLevel(1);
    EXPECT_EQ(p->PendingLevelReward(), 3000) << "level 1 pays again after a reset";

    p->useLevelUpReward = false;
    p->AddLevel(4);
    EXPECT_EQ(p->PendingLevelReward(), 0);
    EXPECT_EQ(p->TakeLevelReward(5), 0);
    p->useLevelUpReward = true;
    EXPECT_EQ(p->PendingLevelReward(), 0) << "levels gained while none was offered are not owed later";
}

// A store written before the mark existed owes nothing for the levels it already has.
TEST(LevelRewardTest, AStoreWithoutTheMarkOwesNothingForItsLevels) {
    Engine engine;
    Testing::LogCapture quiet;
    SettingsStore::SetInt("nq_slot_level", 12);
    SlotPlayer* p = StartPlayer(engine);
    EXPECT_EQ(p->Level(), 12);
    EXPECT_EQ(p->PendingLevelReward(), 0);
    p->AddLevel(1);
    EXPECT_EQ(p->PendingLevelReward(), 3000);
    EXPECT_EQ(SettingsStore::GetInt("nq_slot_level_rewarded"), 12);
}

}  // namespace
