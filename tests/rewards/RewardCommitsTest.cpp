/*
 * Checks that the stored writes that belong to one reward step reach the store together, so that a
 * kill cannot separate the coins from the mark that they were taken. The fixture puts a recording
 * backend under the settings store, the controllers run on a manual wall clock, and each test then
 * looks up the commit that last wrote a key and asks which other keys were in it. Deletions count
 * as writes and appear with a minus sign.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "progression/SlotPlayer.h"
#include "rewards/DailyRewardController.h"
#include "rewards/TimeGiftController.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

namespace Norq {
namespace {

using Commit = std::set<std::string>;

// A store that remembers which writes landed together: each write outside a batch is a commit of its
// own, the writes of a batch one commit ("-key" for a deletion). A kill can fall between two commits,
// never inside one.
class CommitLog final : public SettingsBackend {
public:
    explicit CommitLog(std::vector<Commit>& commits) : commits_(commits) {}
    std::optional<Value> Get(const std::string& key) const override { return memory_.Get(key); }
    // The value goes into memory even while a batch is open, so code inside the batch reads back
    // its own writes; just the note of the commit waits for the end.
    void Set(const std::string& key, const Value& value) override {
        memory_.Set(key, value);
        Note(key);
    }
    bool Has(const std::string& key) const override { return memory_.Has(key); }
    void Delete(const std::string& key) override {
        memory_.Delete(key);
        Note("-" + key);
    }
    void DeleteAll() override { memory_.DeleteAll(); }
    void BeginBatch() override { batching_ = true; }
    void CommitBatch() override {
        // A batch without writes leaves no commit behind.
        if (!open_.empty()) commits_.push_back(open_);
        open_.clear();
        batching_ = false;
    }

private:
    void Note(const std::string& what) {
        if (batching_)
            open_.insert(what);
        else
            commits_.push_back({what});
    }
    // The list belongs to the fixture because the settings store takes ownership of the backend,
    // and the tests still need to read what it recorded.
    std::vector<Commit>& commits_;
    MemorySettingsBackend memory_;
    // A set keeps no order or repeats, but a key deleted and written again in one batch is there
    // twice, as "-key" and as "key".
    Commit open_;
    bool batching_ = false;
};

constexpr std::int64_t kStart = 1798970400;

class RewardCommitsTest : public Testing::EngineTest {
protected:
    RewardCommitsTest() {
        Time::SetWallClock(&clock);
        // The backend is swapped in before any component exists, so the wallet's first writes go
        // through the log too.
        SettingsStore::SetBackend(std::make_unique<CommitLog>(commits));
        player = GameObject::Create("SlotPlayer")->AddComponent<SlotPlayer>();
        player->saveData = true;
        engine.RunFrames(1);
    }
    // The commit that wrote the key last.
    Commit Holding(const std::string& key) const {
        // Searches from the newest commit back. A key that was not written gives an empty commit,
        // in which Has finds nothing, so the check fails instead of passing by accident.
        for (auto it = commits.rbegin(); it != commits.rend(); ++it)
            if (it->count(key)) return *it;
        return {};
    }
    // Asks for a subset: the commit may hold further keys.
    static bool Has(const Commit& c, std::initializer_list<const char*> keys) {
        for (const char* k : keys)
            if (!c.count(k)) return false;
        return true;
    }

    Testing::LogCapture quiet;
    ManualWallClock clock{kStart};
    std::vector<Commit> commits;
    SlotPlayer* player = nullptr;
};

TEST_F(RewardCommitsTest, TheDailyRewardsPeriodEndItsWaitingRewardAndItsTakeEachLandInOneCommit) {
    auto* c = GameObject::Create("DailyReward")->AddComponent<DailyRewardController>();
    c->rewards = {GameReward{100, {}}, GameReward{150, {}}};
    // With this set, the first frame both starts a period and puts day 0 up as waiting, which are
    // the writes checked next.
    c->startFromZeroDayReward = true;
    engine.RunFrames(1);
    EXPECT_TRUE(Has(Holding("rewarddaymodern"), {"nextrewarddaymodern", "dailyrewardmodern_startTick",
                                                 "dailyrewardmodern_endTick", "dailyrewardmodern_lastTick"}))
        << "the first period with the first reward";

    c->ApplyReward(c->RewardAt(0));
    EXPECT_TRUE(Has(Holding("nq_slot_coins"), {"-rewarddaymodern"})) << "the coins with the cleared mark";

    clock.Advance(24 * 3600);
    engine.RunFrames(1);
    ASSERT_EQ(c->RewardDay(), 1);
    // The old start tick is deleted and the new one written in the same commit, so a kill leaves
    // either the old period or the new one, not a gap between them.
    EXPECT_TRUE(Has(Holding("rewarddaymodern"), {"nextrewarddaymodern", "-dailyrewardmodern_startTick",
                                                 "dailyrewardmodern_startTick", "dailyrewardmodern_endTick"}))
        << "the ended period, the waiting reward, the next day and the next period";
}

TEST_F(RewardCommitsTest, TheGiftsEndAndItsTakeEachLandInOneCommit) {
    auto* c = GameObject::Create("TimeGift")->AddComponent<TimeGiftController>();
    c->countGlobalTime = true;
    engine.RunFrames(1);
    clock.Advance(20 * 60);
    engine.RunFrames(1);
    ASSERT_TRUE(c->HaveGift());
    // The ready mark replaces the countdown's ticks. Split in two, a kill could leave neither a
    // countdown nor a gift.
    EXPECT_TRUE(Has(Holding("gift_timer_ready"), {"-gift_timer_startTick", "-gift_timer_endTick"}));
    std::int64_t coins = 0;
    ASSERT_TRUE(c->ApplyReward(coins));
    EXPECT_TRUE(Has(Holding("nq_slot_coins"), {"-gift_timer_ready", "gift_timer_startTick",
                                               "gift_timer_endTick", "gift_timer_lastTick"}))
        << "the coins, the taken gift and the next countdown";
}

}  // namespace
}  // namespace Norq
