/*
 * Tests the player's coins, win, level and progress: the limits on each value, the events raised
 * when one changes, and what is written to or read from SettingsStore. A player loads its values
 * on the first engine tick after it is created, so saveData and listeners have to be set before
 * that tick. One live player is allowed at a time, which is why tests that need a fresh one
 * destroy the old and run a frame first. The store is shared by the whole process and is put back
 * to memory around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/SqliteSettingsBackend.h"
#include "progression/SlotPlayer.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace Norq;

namespace {

// An in-memory store that remembers which keys were written.
class RecordingBackend final : public SettingsBackend {
public:
    // The list belongs to the test, because the store takes ownership of the backend; it must
    // outlive any write. Set is the one call recorded, so deletions leave no trace in the list.
    explicit RecordingBackend(std::vector<std::string>* writes) : writes_(writes) {}
    std::optional<Value> Get(const std::string& key) const override { return inner_.Get(key); }
    void Set(const std::string& key, const Value& value) override {
        writes_->push_back(key);
        inner_.Set(key, value);
    }
    bool Has(const std::string& key) const override { return inner_.Has(key); }
    void Delete(const std::string& key) override { inner_.Delete(key); }
    void DeleteAll() override { inner_.DeleteAll(); }

private:
    MemorySettingsBackend inner_;
    std::vector<std::string>* writes_;
};

class SlotPlayerTest : public ::testing::Test {
protected:
    // Gives each test an empty store, whatever backend or values were there before.
    void SetUp() override { SettingsStore::UseMemory(); }
    void TearDown() override { SettingsStore::UseMemory(); }

    // A started player; configure runs before its start.
    SlotPlayer* MakePlayer(const std::function<void(SlotPlayer&)>& configure = {}) {
        auto* p = GameObject::Create("Player")->AddComponent<SlotPlayer>();
        // Has to come before the tick: the player starts in that tick, and saveData decides there
        // whether stored values are loaded.
        if (configure) configure(*p);
        engine.Tick(0.02);
        return p;
    }
    // Every event of the player as text, in the order raised.
    void Record(SlotPlayer* p) {
        connections.push_back(
            p->ChangeCoinsEvent.Connect([this](std::int64_t v) { events.push_back("coins " + std::to_string(v)); }));
        // Reads the progress at the moment the level event is raised. The recorded text thus
        // proves that listeners still see the old progress, which is reset afterwards.
        connections.push_back(p->ChangeLevelEvent.Connect([this, p](int level, std::int64_t reward, bool use) {
            events.push_back("level " + std::to_string(level) + " reward " + std::to_string(reward) +
                             (use ? " offered" : "") + " progress seen " + std::to_string(int(p->LevelProgress())));
        }));
        connections.push_back(p->ChangeLevelProgressEvent.Connect(
            [this](float v) { events.push_back("progress " + std::to_string(int(v))); }));
        connections.push_back(p->ChangeWinCoinsEvent.Connect(
            [this](std::int64_t v) { events.push_back("win " + std::to_string(v)); }));
    }

    Engine engine;
    std::vector<std::string> events;
    std::vector<Connection> connections;
};

}  // namespace

TEST_F(SlotPlayerTest, BalanceNeverGoesBelowZeroAndUnchangedValuesRaiseNothing) {
    Testing::LogCapture log;
    SlotPlayer* p = MakePlayer();
    EXPECT_EQ(p->Coins(), 500);
    EXPECT_EQ(p->Level(), 1);  // without saving a player starts at level 1
    Record(p);

    // Logged but without an event: the recorded list below begins with the charge that follows.
    p->AddCoins(0);
    EXPECT_EQ(log.All().back(), "add coins: 0");
    p->AddCoins(-800);  // a charge beyond the balance leaves 0
    p->SetCoinsCount(-5);
    p->AddCoins(INT64_MAX);
    p->AddCoins(INT64_MAX);  // saturates instead of wrapping to a negative balance
    p->SetWinCoinsCount(-3);
    p->AddWinCoins(40);
    p->TakeWin();
    // Four events from eight calls. -800 on 500 stops at 0; setting -5 gives 0 again and is
    // silent; the second INT64_MAX changes nothing; a win of -3 is held at 0. TakeWin clears the
    // win of 40, but the balance is already full, so no coin event comes with it.
    EXPECT_EQ(events, (std::vector<std::string>{"coins 0", "coins " + std::to_string(INT64_MAX), "win 40",
                                                "win 0"}));
    EXPECT_EQ(p->Coins(), INT64_MAX);
    // A bet equal to the whole balance is allowed.
    EXPECT_TRUE(p->HasMoneyForBet(INT64_MAX));
}

TEST_F(SlotPlayerTest, ProgressTurnsIntoWholeLevelsAndDropsTheRest) {
    struct Case {
        int level;
        float progress;
        float add;
        int wantLevel;
        float wantProgress;
        std::vector<std::string> want;
    };
    // Every full 100 makes a level and the remainder is lost: 80 + 30 = 110 gives one level and
    // progress 0, not 10. 250 gives two levels, announced in one event with 2 * 3000 = 6000. 40 +
    // 159.9 is just under 200, so one level. A sum below 0 stays at 0, and 12.5 is recorded as 12
    // because Record cuts to an int.
    const std::vector<Case> cases = {
        {1, 80, 30, 2, 0, {"level 2 reward 3000 offered progress seen 80", "progress 0"}},
        {3, 0, 250, 5, 0, {"level 5 reward 6000 offered progress seen 0"}},  // progress stays 0: no event
        {1, 0, 100, 2, 0, {"level 2 reward 3000 offered progress seen 0"}},
        {1, 40, 159.9f, 2, 0, {"level 2 reward 3000 offered progress seen 40", "progress 0"}},
        {1, 10, -30, 1, 0, {"progress 0"}},
        {1, 10, 2.5f, 1, 12.5f, {"progress 12"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " + " + std::to_string(c.add));
        SlotPlayer* p = MakePlayer();
        p->SetLevel(c.level);
        p->SetLevelProgress(c.progress, false);
        // Drops the events of the previous case and those raised by any listener before this
        // case's own recording starts.
        events.clear();
        Record(p);
        p->AddLevelProgress(c.add);
        EXPECT_EQ(p->Level(), c.wantLevel);
        EXPECT_FLOAT_EQ(p->LevelProgress(), c.wantProgress);
        EXPECT_EQ(events, c.want);
        // The handles to this player's events go before the player does. The frame after Destroy
        // then clears the way for the next case, since a player made while another lives removes
        // itself.
        connections.clear();
        Destroy(p->gameObject());
        engine.Tick(0.02);
    }
}

TEST_F(SlotPlayerTest, BonusOnceAndDefaultsResetEverything) {
    SlotPlayer* p = MakePlayer();
    p->AddFbCoins();
    p->AddFbCoins();
    // 500 at the start plus a bonus of 100; the second call adds nothing.
    EXPECT_EQ(p->Coins(), 600);
    p->SetLevel(7);
    p->SetLevelProgress(42);
    Record(p);
    p->SetDefaultData();
    // The reset goes to level 0, not to the level 1 of a player without saving. Coins, level and
    // progress are reported in that order, and no reward is attached.
    EXPECT_EQ(events, (std::vector<std::string>{"coins 500", "level 0 reward 0 offered progress seen 42",
                                                "progress 0"}));
    // The reset also clears the mark that the bonus was taken, so it can be had again.
    p->AddFbCoins();
    EXPECT_EQ(p->Coins(), 600);
}

TEST_F(SlotPlayerTest, WithoutSavingOnlyTheBonusFlagIsWritten) {
    std::vector<std::string> writes;
    // Installed before the player is made, so that writes during its start would be caught too.
    SettingsStore::SetBackend(std::make_unique<RecordingBackend>(&writes));
    SlotPlayer* p = MakePlayer();
    p->AddCoins(100);
    p->AddLevelProgress(150);
    p->AddFbCoins();
    p->SetDefaultData();
    // One write marks the bonus as taken, the other comes from the reset. Coins and levels changed
    // as well but left no write.
    EXPECT_EQ(writes, (std::vector<std::string>{"nq_slot_fbcoins", "nq_slot_fbcoins"}));
}

TEST_F(SlotPlayerTest, SavedValuesLoadAtStartAndBadOnesReadAsDefaults) {
    SettingsStore::SetString("nq_slot_coins", "123456789012");
    SettingsStore::SetInt("nq_slot_level", 4);
    SettingsStore::SetFloat("nq_slot_level_progress", 150);  // turns into a level at load
    std::vector<std::string> loads;
    auto* p = GameObject::Create("Player")->AddComponent<SlotPlayer>();
    p->saveData = true;
    // The listeners connect before the first tick because the load events are raised in it.
    Connection a = p->LoadCoinsEvent.Connect([&](std::int64_t v) { loads.push_back("coins " + std::to_string(v)); });
    Connection b = p->LoadLevelEvent.Connect([&](int v) { loads.push_back("level " + std::to_string(v)); });
    Connection c = p->ChangeLevelEvent.Connect(
        [&](int v, std::int64_t r, bool) { loads.push_back("up " + std::to_string(v) + " " + std::to_string(r)); });
    Connection d = p->LoadLevelProgressEvent.Connect(
        [&](float v) { loads.push_back("progress " + std::to_string(int(v))); });
    engine.Tick(0.02);
    // 150 progress on level 4 becomes level 5 with one reward of 3000, and the rest of 50 is
    // dropped. The gain is announced after the loaded level and before the loaded progress.
    EXPECT_EQ(loads, (std::vector<std::string>{"coins 123456789012", "level 4", "up 5 3000", "progress 0"}));
    EXPECT_EQ(SettingsStore::GetInt("nq_slot_level"), 5);
    Destroy(p->gameObject());
    engine.Tick(0.02);

    for (const char* bad : {"", "12x", "-40", "99999999999999999999"}) {
        SCOPED_TRACE(bad);
        SettingsStore::SetString("nq_slot_coins", bad);
        SlotPlayer* q = MakePlayer([](SlotPlayer& s) { s.saveData = true; });
        // "-40" is a readable number and is raised to 0. "12x" is not a number and the 20-digit
        // one does not fit in 64 bits, so both fall back to 500.
        EXPECT_EQ(q->Coins(), std::string(bad) == "-40" ? 0 : 500);
        Destroy(q->gameObject());
        engine.Tick(0.02);
    }
}

// Values a damaged or edited store holds: each is logged once with its key and then reads as its default,
// and none turns into coins or levels.
TEST_F(SlotPlayerTest, UnreadableStoredValuesAreLoggedAndReadAsDefaults) {
    struct Case {
        std::string key;
        SettingsBackend::Value value;
    };
    // Coins are kept as text, so even a plain integer 900 is refused under that key, just as text
    // is refused for level and progress. Progress also has a range, which 1e30 and -5 miss. The
    // explicit length 2 keeps the zero byte that would otherwise end the string.
    const std::vector<Case> cases = {
        {"nq_slot_coins", std::string("1e6")},
        {"nq_slot_coins", std::string("NaN")},
        {"nq_slot_coins", std::string("")},
        {"nq_slot_coins", std::string("\0\xff", 2)},
        {"nq_slot_coins", std::int32_t{900}},
        {"nq_slot_level_progress", 1e30f},
        {"nq_slot_level_progress", -5.0f},
        {"nq_slot_level_progress", std::string("50")},
        {"nq_slot_level", std::string("7")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + " " + std::to_string(c.value.index()));
        SettingsStore::UseMemory();
        // Goes straight to the backend, which accepts any value type under any key.
        SettingsStore::Backend().Set(c.key, c.value);
        Testing::LogCapture log;
        SlotPlayer* p = MakePlayer([](SlotPlayer& s) { s.saveData = true; });
        EXPECT_EQ(p->Coins(), 500);
        // A saving player without a readable level starts at 0, unlike the level 1 of a player
        // that does not save.
        EXPECT_EQ(p->Level(), 0);
        EXPECT_EQ(p->LevelProgress(), 0.0f);
        // Exactly one error: the keys that are simply absent must not be logged.
        ASSERT_EQ(log.Errors().size(), 1u);
        // The quotes are part of the search, so that nq_slot_level does not match a message about
        // nq_slot_level_progress.
        EXPECT_NE(log.Errors()[0].find("\"" + c.key + "\""), std::string::npos) << log.Errors()[0];
        Destroy(p->gameObject());
        engine.Tick(0.02);
    }
}

TEST_F(SlotPlayerTest, ValuesSurviveARestartOnDisk) {
    Testing::TempDir dir;
    const std::string file = dir.File("settings.db");
    SettingsStore::SetBackend(SqliteSettingsBackend::Open(file));
    SlotPlayer* p = MakePlayer([](SlotPlayer& s) { s.saveData = true; });
    p->AddCoins(-120);
    // Too large for 32 bits, so a narrower type anywhere on the way to disk and back would show.
    p->AddCoins(7'000'000'000LL);
    p->SetLevel(12);
    p->AddLevelProgress(37.5f);
    const std::int64_t coins = p->Coins();
    // One process per store: a second connection is refused while the first one is open.
    EXPECT_FALSE(SqliteSettingsBackend::Open(file));
    Destroy(p->gameObject());
    engine.Tick(0.02);
    // Replacing the backend releases the first connection. Without this the Open below would be
    // refused like the one above.
    SettingsStore::UseMemory();
    auto reader = SqliteSettingsBackend::Open(file);
    ASSERT_TRUE(reader);
    auto stored = reader->Get("nq_slot_coins");
    ASSERT_TRUE(stored);
    // Read directly from the file, before any player loads it, to fix the stored form: decimal
    // text.
    EXPECT_EQ(std::get<std::string>(*stored), std::to_string(coins));

    // Hands over the connection already open, since a second one to the same file would be
    // refused.
    SettingsStore::SetBackend(std::move(reader));
    SlotPlayer* q = MakePlayer([](SlotPlayer& s) { s.saveData = true; });
    // 500 - 120 = 380, plus the seven billion added later.
    EXPECT_EQ(q->Coins(), 380 + 7'000'000'000LL);
    EXPECT_EQ(q->Level(), 12);
    EXPECT_FLOAT_EQ(q->LevelProgress(), 37.5f);
}

TEST_F(SlotPlayerTest, ASecondPlayerRemovesItsOwnObject) {
    SlotPlayer* first = MakePlayer();
    GameObject* other = GameObject::Create("Player2");
    // The second player gives itself up inside AddComponent, so both object and component are dead
    // before any frame runs. The pointers are still read for IsAlive here, but not after the next
    // tick.
    auto* second = other->AddComponent<SlotPlayer>();
    EXPECT_FALSE(other->IsAlive());
    EXPECT_FALSE(second->IsAlive());
    EXPECT_EQ(SlotPlayer::Instance(), first);
    engine.Tick(0.02);
    Destroy(first->gameObject());
    engine.Tick(0.02);
    // Destroying the holder frees the place, so a later player can take it.
    EXPECT_EQ(SlotPlayer::Instance(), nullptr);
}
