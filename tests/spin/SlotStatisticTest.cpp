/*
 * Checks the spin record list: its size limit, its sums, its stored form and its printed line.
 * Records go in through Add, and the sums and Get are read back from the same static list. Because
 * the list and its switches are static, the fixture makes a new engine for each test, and the
 * tests change the switches only after that.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "progression/SlotPlayer.h"
#include "spin/SlotStatistic.h"
#include "support/LogCapture.h"

using namespace Norq;

namespace {

class SlotStatisticTest : public ::testing::Test {
protected:
    // The list and its switches belong to the engine: each test starts with the defaults.
    Engine engine;
    // The helper takes the pay first, while the constructor takes the free spins before the pay.
    // The fixed 2 is the pay multiplier that the storage test reads back.
    static WinData Win(int pay, int freeSpins, std::vector<int> ids) {
        WinData w({}, freeSpins, pay, 2, 1, SceneEvent{});
        w.symbIDs = std::move(ids);
        return w;
    }
};

}  // namespace

TEST_F(SlotStatisticTest, OldestRecordsGiveWayAndTheSumsFollow) {
    SlotStatistic::maxCount = 3;
    SlotStatistic::Add(StatisticData(10, 100, false, {}, std::nullopt, {}));
    SlotStatistic::Add(StatisticData(10, false));
    SlotStatistic::Add(StatisticData(10, 5, true, {}, std::nullopt, {}));  // a free spin's bet is not summed
    EXPECT_DOUBLE_EQ(SlotStatistic::SumBet(), 20);
    EXPECT_DOUBLE_EQ(SlotStatistic::SumWin(), 105);
    // The fourth record exceeds the limit of 3 and pushes out the first one, bet 10 and win 100.
    // The sums must drop with it: bets 10 + 4 = 14, wins 105 - 100 = 5.
    SlotStatistic::Add(StatisticData(4, false));
    ASSERT_EQ(SlotStatistic::Get().size(), 3u);
    EXPECT_DOUBLE_EQ(SlotStatistic::Get().front().bet, 10);
    EXPECT_DOUBLE_EQ(SlotStatistic::SumBet(), 14);
    EXPECT_DOUBLE_EQ(SlotStatistic::SumWin(), 5);
    EXPECT_EQ(SlotStatistic::Get().back().ToString(), "Bet: 4; Win Coins: 0");
}

TEST_F(SlotStatisticTest, TheDefaultListHoldsTenThousandSpins) {
    // Bets run from 0 to 10000, one record too many, so the record with bet 0 goes and bet 1
    // leads.
    for (int i = 0; i < 10001; ++i) SlotStatistic::Add(StatisticData(i, false));
    ASSERT_EQ(SlotStatistic::Get().size(), 10000u);
    EXPECT_DOUBLE_EQ(SlotStatistic::Get().front().bet, 1);
}

TEST_F(SlotStatisticTest, StoredListsReadBackAndBadOnesReadAsEmpty) {
    SlotStatistic::save = true;
    SlotStatistic::Add(
        StatisticData(3, 11, false, {Win(5, 0, {0, 0, 0}), Win(3, 0, {1, 1, 1})}, Win(2, 2, {3, 3, 3}), {}));
    SlotStatistic::Add(StatisticData(3, true));
    const auto stored = nlohmann::json::parse(SettingsStore::GetString("nq_slot_statistic"));
    ASSERT_TRUE(stored.contains("list"));
    EXPECT_EQ(stored["list"].size(), 2u);

    // Clearing the flag makes the next Get read the stored text instead of the list in memory.
    SlotStatistic::loaded = false;
    const auto& list = SlotStatistic::Get();
    ASSERT_EQ(list.size(), 2u);
    ASSERT_EQ(list[0].lineWins.size(), 2u);
    EXPECT_EQ(list[0].lineWins[1].pay, 3);
    EXPECT_EQ(list[0].lineWins[1].payMult, 2);
    EXPECT_EQ(list[0].lineWins[0].symbIDs, (std::vector<int>{0, 0, 0}));
    ASSERT_TRUE(list[0].scatterWin);
    EXPECT_EQ(list[0].scatterWin->freeSpins, 2);
    EXPECT_TRUE(list[1].isFreeSpin);
    EXPECT_FALSE(list[1].scatterWin);
    // The sum uses the record's own win of 11, not its parts, which pay 5 + 3 + 2 = 10.
    EXPECT_DOUBLE_EQ(SlotStatistic::SumWin(), 11);

    // Valid JSON with a bet of the wrong type: the list must come back empty rather than throw.
    SettingsStore::SetString("nq_slot_statistic", "{\"list\":[{\"bet\":\"x\"}]}");
    SlotStatistic::loaded = false;
    EXPECT_TRUE(SlotStatistic::Get().empty());
    SlotStatistic::Clear();
    EXPECT_FALSE(SettingsStore::HasKey("nq_slot_statistic"));
}

TEST_F(SlotStatisticTest, ThePrintoutSumsPaidBetsAndAllWins) {
    auto* player = GameObject::Create("Player")->AddComponent<SlotPlayer>();
    engine.Tick(0.02);
    SlotStatistic::Add(StatisticData(3, 11, false, {}, std::nullopt, {}));
    player->AddCoins(8);
    SlotStatistic::Add(StatisticData(3, false));
    SlotStatistic::Add(StatisticData(3, 2, true, {}, std::nullopt, {}));
    // The starting balance is the one from before the 8 coins were added, although the line below
    // prints the current 508.
    EXPECT_DOUBLE_EQ(SlotStatistic::initBalance, 500);
    Testing::LogCapture log;
    SlotStatistic::PrintStatistic();
    ASSERT_EQ(log.All().size(), 1u);
    // The free spin's bet is left out but its win counts: bets 3 + 3 = 6, wins 11 + 0 + 2 = 13,
    // and 13 / 6 * 100 gives the percentage.
    EXPECT_EQ(
        log.All()[0],
        "Statistic, balance :508 ; sum bet: 6 ;sum payout: 13 ;spins: 3 ; payout %: 216.66666666666666");
}
