/*
 * Checks a settings store kept in an SQLite file against real files, processes and signals. Values
 * are written, the store is closed or its process killed, and a new opening shows what reached the
 * disk. Other tests damage the file, limit its size or take away write access, and look at the
 * log, the reported fault and the files left in the folder. Only one opening of a file may exist
 * at a time, so a test has to let go of its store before it opens the same path again. Work that
 * would end or restrict the test process is done in a forked child, which leaves through _exit.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <sqlite3.h>
#include <sys/stat.h>

#include "platform/Application.h"
#include "platform/SqliteSettingsBackend.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace Norq;
using Norq::Testing::LogCapture;
using Norq::Testing::TempDir;
namespace fs = std::filesystem;

namespace {

using Value = SettingsBackend::Value;

// Reads in binary mode so the bytes compare exactly. A file that cannot be opened gives an empty
// string.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Key(const char* prefix, int i) {
    std::string key = prefix;
    key += std::to_string(i);
    return key;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // when the function returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// SQLite stores the numbers of its file header with the highest byte first, whatever the machine:
// 99 is written as 0, 0, 0, 99. Opening for reading and writing keeps the rest of the file, which
// opening for writing alone would empty.
void PatchBigEndian32(const std::string& path, std::streamoff offset, std::uint32_t value) {
    std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
    const char bytes[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 8), static_cast<char>(value)};
    f.seekp(offset);
    f.write(bytes, 4);
}

// Finds the names that begin with the store's name and ".corrupt-"; rfind from position 0 matches
// only at the start. Journals that were moved along are in the list too.
std::vector<fs::path> MovedAside(const fs::path& dir, const std::string& name) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(name + ".corrupt-", 0) == 0) out.push_back(e.path());
    return out;
}

// A store with enough rows to fill several pages, closed so that everything is in the main file.
void FillStore(const std::string& path) {
    auto store = SqliteSettingsBackend::Open(path);
    // 300 values of 100 letters are 30000 bytes, more than seven pages of 4096. The store closes
    // when the function ends.
    for (int i = 0; i < 300; ++i) store->Set(Key("key", i), std::string(100, 'a' + i % 26));
}

class SqliteSettingsBackendTest : public Testing::EngineTest {
protected:
    // Runs before the members are destroyed, so a store installed by a test is closed while its
    // folder still exists.
    void TearDown() override { SettingsStore::UseMemory(); }
    // Has to stay above the path, which is made from it when the fixture is constructed.
    TempDir dir;
    std::string path = dir.File("settings.db");
};

TEST_F(SqliteSettingsBackendTest, ValuesAndKindsSurviveARestart) {
    // Pasted into an SQL statement, this text would end the string and drop the table. It is used
    // as key and as value, and both must come back as plain text.
    const std::string hostile = "x'); DROP TABLE settings; --";
    // The length is given because the constructor would otherwise stop at the zero byte and keep
    // only the first letter.
    const std::string withNul("a\0b", 3);
    {
        auto store = SqliteSettingsBackend::Open(path);
        ASSERT_TRUE(store);
        // The smallest 32 bit integer, written as a subtraction because 2147483648 alone does not
        // fit an int.
        store->Set("coins", std::int32_t{-2147483647 - 1});
        store->Set("volume", 0.1f);
        store->Set("name", std::string("Zoë"));
        store->Set(hostile, hostile);
        store->Set("nul", withNul);
        store->Set("empty", std::string());
        store->Set("changes kind", std::int32_t{3});
        // The same key with another kind: the later value must replace the first, kind included.
        store->Set("changes kind", std::string("three"));
        store->Set("gone", std::int32_t{1});
        store->Delete("gone");
    }
    // The block above has ended and closed the first store, so these values come from the file and
    // not from memory.
    auto store = SqliteSettingsBackend::Open(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Get("coins"), Value{std::int32_t{-2147483647 - 1}});
    EXPECT_EQ(store->Get("volume"), Value{0.1f}) << "a float comes back bit for bit";
    EXPECT_EQ(store->Get("name"), Value{std::string("Zoë")});
    EXPECT_EQ(store->Get(hostile), Value{hostile});
    EXPECT_EQ(store->Get("nul"), Value{withNul});
    EXPECT_EQ(store->Get("empty"), Value{std::string()});
    EXPECT_TRUE(store->Has("empty"));
    EXPECT_EQ(store->Get("changes kind"), Value{std::string("three")});
    EXPECT_FALSE(store->Has("gone"));
    // A missing key gives no value at all, unlike the empty text above, which is a value and
    // counts as present.
    EXPECT_FALSE(store->Get("never set"));

    store->DeleteAll();
    EXPECT_FALSE(store->Has("coins"));
    // The store must stay usable after everything in it was deleted.
    store->Set("after", std::int32_t{1});
    store->Save();
    EXPECT_EQ(store->Get("after"), Value{std::int32_t{1}});
}

TEST_F(SqliteSettingsBackendTest, ReadingAnotherKindGivesTheDefaultThroughTheFacade) {
    SettingsStore::SetBackend(SqliteSettingsBackend::Open(path));
    SettingsStore::SetInt("int", 5);
    SettingsStore::SetFloat("float", 1.5f);
    SettingsStore::SetString("string", "12");

    EXPECT_EQ(SettingsStore::GetInt("int", 9), 5);
    // Kinds are not converted, not even from int to float: the stored 5 is not read as 5.0, and
    // the caller gets the default.
    EXPECT_EQ(SettingsStore::GetFloat("int", 2.5f), 2.5f);
    EXPECT_EQ(SettingsStore::GetString("int", "d"), "d");
    EXPECT_EQ(SettingsStore::GetInt("float", 9), 9);
    EXPECT_EQ(SettingsStore::GetString("float", "d"), "d");
    EXPECT_EQ(SettingsStore::GetInt("string", 7), 7) << "text that looks like a number is still text";
    EXPECT_EQ(SettingsStore::GetFloat("string", 2.5f), 2.5f);
    EXPECT_TRUE(SettingsStore::HasKey("string"));
}

TEST_F(SqliteSettingsBackendTest, EveryValueWhoseSetterReturnedSurvivesSigkill) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child loops until it is killed and leaves early only through _exit, so it never runs the
    // rest of the test.
    if (child == 0) {
        close(fds[0]);
        auto store = SqliteSettingsBackend::Open(path);
        if (!store) _exit(2);
        for (std::int32_t i = 0;; ++i) {
            store->Set(Key("n", i), i);
            store->Set(Key("f", i), static_cast<float>(i) / 4);
            store->Set("counter", std::to_string(i));
            // Sent only after all three setters have returned. A number seen by the parent
            // therefore promises that this round's values are in the store.
            if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
        }
    }
    // The parent must give up its own write end, or the loop that drains the pipe after the kill
    // would wait for ever instead of seeing its end.
    close(fds[1]);
    // Starts at -1, so a child that fails at once leaves a value that the check for 400 rounds
    // catches.
    std::int32_t last = -1, reported = 0;
    while (last < 400 && read(fds[0], &reported, sizeof reported) == sizeof reported) last = reported;
    kill(child, SIGKILL);
    // Whatever the child reported before it died was set and returned.
    while (read(fds[0], &reported, sizeof reported) == sizeof reported) last = reported;
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Exit codes 2 and 3 would mean that the store did not open or the pipe failed; only death by
    // the signal makes the rest of the test meaningful.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own with status " << status;
    ASSERT_GE(last, 400);

    LogCapture log;
    auto store = SqliteSettingsBackend::Open(path);
    ASSERT_TRUE(store);
    // A killed writer is a normal case: the next opening must neither log an error nor move the
    // file aside.
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_TRUE(MovedAside(dir.path(), "settings.db").empty());
    // Compared exactly, floats too: quarters of such small numbers have an exact float value.
    for (std::int32_t i = 0; i <= last; ++i) {
        ASSERT_EQ(store->Get(Key("n", i)), Value{i}) << i;
        ASSERT_EQ(store->Get(Key("f", i)), Value{static_cast<float>(i) / 4}) << i;
    }
    const auto counter = store->Get("counter");
    ASSERT_TRUE(counter && std::holds_alternative<std::string>(*counter));
    // The child may have set the counter once more before the kill, but never less.
    EXPECT_GE(std::stoi(std::get<std::string>(*counter)), last);
}

// One kind of bad file: how to make it, and the words that the logged error must contain.
struct UnreadableCase {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* reason;
};

TEST_F(SqliteSettingsBackendTest, AnUnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    const UnreadableCase cases[] = {
        {"garbage", [](const std::string& p) { WriteBytes(p, std::string(5000, '\x5a') + "not a database"); },
         "not a database"},
        {"another program's database",
         [](const std::string& p) {
             FillStore(p);
             PatchBigEndian32(p, 68, 0x12345678);  // application id
         },
         "not a settings store"},
        {"a later schema",
         [](const std::string& p) {
             FillStore(p);
             PatchBigEndian32(p, 60, 99);  // user version
         },
         "schema version 99"},
        {"damaged pages",
         [](const std::string& p) {
             FillStore(p);
             std::fstream f(p, std::ios::binary | std::ios::in | std::ios::out);
             // Skips the first two blocks of 4096 bytes and overwrites the next two, so the file's
             // header stays intact and the damage lies further in.
             f.seekp(4096 * 2);
             const std::string junk(4096 * 2, '\xab');
             f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
         },
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case, so files moved aside in one are not counted in the next.
        TempDir caseDir;
        const std::string p = caseDir.File("settings.db");
        c.make(p);
        // A journal next to the database has to move with it. Left in place, it would lie beside
        // the fresh store under the name SQLite looks for.
        WriteBytes(p + "-wal", "stale journal");
        const std::string original = ReadBytes(p);

        LogCapture log;
        auto store = SqliteSettingsBackend::Open(p);
        ASSERT_TRUE(store);
        const auto errors = log.Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(p), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];

        fs::path main;
        // The list also holds the moved journal files; the one without such an ending is the
        // database itself.
        for (const auto& m : MovedAside(caseDir.path(), "settings.db"))
            if (!m.string().ends_with("-wal") && !m.string().ends_with("-shm")) main = m;
        ASSERT_FALSE(main.empty());
        EXPECT_NE(errors[0].find(main.string()), std::string::npos) << errors[0];
        EXPECT_EQ(ReadBytes(main.string()), original) << "nothing of the old file is lost";
        EXPECT_EQ(ReadBytes(main.string() + "-wal"), "stale journal");

        // Three of the four cases were filled with this key, so finding it would mean that old
        // content had slipped into the new store.
        EXPECT_FALSE(store->Has("key1"));
        store->Set("fresh", std::int32_t{42});
        // Closed first, because a second opening of the same path would be refused.
        store.reset();
        store = SqliteSettingsBackend::Open(p);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->Get("fresh"), Value{std::int32_t{42}});
        EXPECT_EQ(log.Errors().size(), 1u) << "the fresh store opens cleanly";
    }
}

TEST_F(SqliteSettingsBackendTest, AFileThatCannotBeCreatedIsReportedAndNothingIsMoved) {
    LogCapture log;
    // The folder above the file is missing, so SQLite cannot create the database and there is
    // nothing to move aside.
    EXPECT_FALSE(SqliteSettingsBackend::Open(dir.File("no such folder/settings.db")));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("no such folder"), std::string::npos);

    // A folder where the file should be is not ours to move.
    fs::create_directory(path);
    EXPECT_FALSE(SqliteSettingsBackend::Open(path));
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_TRUE(MovedAside(dir.path(), "settings.db").empty());
}

TEST_F(SqliteSettingsBackendTest, AValueTheDiskRefusesIsKeptForTheSessionAndWrittenLater) {
    // The refusal is staged with a file size limit, which must not touch the test process itself.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        LogCapture log;
        int failures = 0;
        // Each check has its own bit, and the failed ones add up in the exit status: 5 means that
        // checks 1 and 4 failed. Assertions in the child would not reach the parent's result.
        auto check = [&](bool ok, int bit) {
            if (!ok) failures |= bit;
        };
        auto store = SqliteSettingsBackend::Open(path);
        if (!store) _exit(100);
        store->Set("small", std::int32_t{1});
        // No SIGXFSZ handling here: opening the store must already keep the limit from killing us.
        SettingsStore::SetBackend(std::move(store));
        // The store now belongs to SettingsStore. This pointer is good only until UseMemory
        // replaces it.
        auto* backend = static_cast<SqliteSettingsBackend*>(&SettingsStore::Backend());
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit saved = limit;
        // Only the soft limit is lowered, so the process may raise it again later. At 256 KiB the
        // value of 1 MiB below cannot fit into the file.
        limit.rlim_cur = 256 * 1024;
        setrlimit(RLIMIT_FSIZE, &limit);

        const std::string big(1024 * 1024, 'b');
        SettingsStore::SetString("big", big);
        check(backend->unsavedCount() == 1, 1);
        // The value could not be written, yet it still has to be readable in this session.
        check(backend->Get("big") == Value{big}, 2);
        check(!log.Errors().empty(), 4);
        // Reported until written, with what the disk said.
        check(SettingsStore::Fault().find("not on disk") != std::string::npos, 32);

        setrlimit(RLIMIT_FSIZE, &saved);
        // No setter is called after the limit is lifted, so the waiting value must have been
        // written by the time Fault answers; the count is read only after that.
        check(SettingsStore::Fault().empty(), 64);
        check(backend->unsavedCount() == 0, 8);
        // Lets go of the installed store, so the next opening is allowed and reads the value from
        // the file.
        SettingsStore::UseMemory();
        store = SqliteSettingsBackend::Open(path);
        check(store && store->Get("big") == Value{big} && store->Get("small") == Value{std::int32_t{1}}, 16);
        _exit(failures);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "failed checks (bits)";
}

// A child that opens the store, sets a value, tells the parent and waits to be killed.
pid_t HoldStoreInChild(const std::string& path) {
    // Returns the child's process id, or -1 if the pipe, the fork or the opening failed. On
    // success the caller has to kill the child and wait for it.
    int ready[2];
    if (pipe(ready) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        auto store = SqliteSettingsBackend::Open(path);
        // The stored value is the child's own process id, so the parent can tell later that it
        // reads what this holder wrote.
        if (store) store->Set("holder", std::int32_t{getpid()});
        const char byte = store ? 'y' : 'n';
        if (write(ready[1], &byte, 1) != 1) _exit(2);
        for (;;) pause();
    }
    // With the parent's write end closed, a child that dies before it reports ends the read
    // instead of blocking it.
    close(ready[1]);
    char byte = 'n';
    const bool ok = read(ready[0], &byte, 1) == 1 && byte == 'y';
    close(ready[0]);
    // The test for a positive id matters: after a failed fork the id is -1, and kill with -1
    // signals every process it may reach.
    if (!ok && child > 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    return ok ? child : -1;
}

TEST_F(SqliteSettingsBackendTest, OneProcessAtATimeAndAKilledHolderNeverBlocks) {
    const pid_t holder = HoldStoreInChild(path);
    ASSERT_GT(holder, 0);
    {
        LogCapture log;
        std::string why;
        EXPECT_FALSE(SqliteSettingsBackend::Open(path, &why));
        // The caller gets a fixed reason it can compare with, while the log carries a sentence for
        // people.
        EXPECT_EQ(why, SqliteSettingsBackend::inUseReason);
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find("in use by another game or session"), std::string::npos);
        // The holder's store is neither read as broken nor moved aside.
        EXPECT_TRUE(MovedAside(dir.path(), "settings.db").empty());
    }
    // Killed while it holds the store: its lock goes with it.
    kill(holder, SIGKILL);
    int status = 0;
    // Waiting makes sure that the holder is really gone before the path is opened again.
    waitpid(holder, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    auto store = SqliteSettingsBackend::Open(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Get("holder"), Value{std::int32_t{holder}});
    // Within one process too, a second opening waits for the first to close.
    EXPECT_FALSE(SqliteSettingsBackend::Open(path));
    // The opening just refused must succeed as soon as the first store is closed.
    store.reset();
    EXPECT_TRUE(SqliteSettingsBackend::Open(path));
}

TEST_F(SqliteSettingsBackendTest, AReadOnlyStoreIsRefusedAtOpenAndLeftAsItIs) {
    // The temporary store closes at the end of this statement, so the bytes read next are those of
    // a store at rest.
    SqliteSettingsBackend::Open(path)->Set("nq_slot_coins", std::string("281"));
    const std::string before = ReadBytes(path);
    chmod(path.c_str(), 0444);
    // Permissions do not stop root; a child without them sees the file as a player would.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && setuid(65534) != 0) _exit(100);
        std::string why;
        auto store = SqliteSettingsBackend::Open(path, &why);
        // 0 means refused with a reason, 1 that the store opened all the same, 2 refused without a
        // reason; 100 above means the child could not give up root.
        _exit(store ? 1 : why.empty() ? 2 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_TRUE(MovedAside(dir.path(), "settings.db").empty());
    chmod(path.c_str(), 0644);
}

TEST_F(SqliteSettingsBackendTest, InstallingAStoreThatCannotBeOpenedIsTheStoresFault) {
    // A folder where the file should be: nothing can be opened there.
    fs::create_directory(path);
    Application::SetPersistentDataPath(dir.path().string());
    LogCapture log;
    // The player's store is settings.db in the data folder, which is the folder created above.
    EXPECT_FALSE(SqliteSettingsBackend::InstallPlayerStore());
    EXPECT_NE(SettingsStore::Fault().find("cannot be opened"), std::string::npos);
    // Going back to memory also clears the fault left by the failed install.
    SettingsStore::UseMemory();
    EXPECT_EQ(SettingsStore::Fault(), "");
    Application::SetPersistentDataPath("");
}

// Values written behind the game's back (an edited or damaged file): each reads as its default and is
// logged once, with its key.
TEST_F(SqliteSettingsBackendTest, EveryUnreadableStoredValueIsLoggedOnceAndReadsAsItsDefault) {
    // Creates the file and its table, then closes it, so the plain SQLite connection below can
    // insert rows.
    SqliteSettingsBackend::Open(path)->Set("seed", std::int32_t{1});
    struct Case {
        const char* key;
        int kind;
        const char* sqlValue;
    };
    // Each value has a type or size that its kind cannot hold: 99999999999 is beyond a 32 bit int,
    // whose largest value is 2147483647, and 1e300 is beyond the largest float, about 3.4e38. Kind
    // 0 is read as int, 1 as float and 2 as string.
    const Case cases[] = {
        {"int_blob", 0, "x'00ff'"},      {"int_text", 0, "'12'"},        {"int_real", 0, "1.5"},
        {"int_huge", 0, "99999999999"},  {"float_text", 1, "'NaN'"},     {"float_blob", 1, "x'01'"},
        {"float_huge", 1, "1e300"},      {"string_number", 2, "12"},
    };
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        for (const Case& c : cases) {
            const std::string sql = "INSERT INTO settings(key, kind, value) VALUES ('" + std::string(c.key) +
                                    "', " + std::to_string(c.kind) + ", " + c.sqlValue + ")";
            ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << c.key;
        }
        sqlite3_close(db);
    }
    SettingsStore::SetBackend(SqliteSettingsBackend::Open(path));
    LogCapture log;
    // The second round reads the same keys again and must add nothing to the log: sixteen reads,
    // eight errors.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(SettingsStore::GetInt("int_blob", 5), 5);
        EXPECT_EQ(SettingsStore::GetInt("int_text", 5), 5);
        EXPECT_EQ(SettingsStore::GetInt("int_real", 5), 5);
        EXPECT_EQ(SettingsStore::GetInt("int_huge", 5), 5);
        EXPECT_EQ(SettingsStore::GetFloat("float_text", 2.5f), 2.5f);
        EXPECT_EQ(SettingsStore::GetFloat("float_blob", 2.5f), 2.5f);
        // Beyond the largest float the conversion is undefined, not merely lossy.
        EXPECT_EQ(SettingsStore::GetFloat("float_huge", 2.5f), 2.5f);
        EXPECT_EQ(SettingsStore::GetString("string_number", "d"), "d");
    }
    ASSERT_EQ(log.Errors().size(), std::size(cases));
    // The reads above follow the order of the table, so error i must name key i.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_NE(log.Errors()[i].find(std::string("\"") + cases[i].key + "\""), std::string::npos)
            << log.Errors()[i];
    // A key of one kind read as another is the same damage.
    SettingsStore::SetString("text", "abc");
    // Logged at the first of these two reads only, which makes one more error than there are
    // cases.
    EXPECT_EQ(SettingsStore::GetInt("text", 9), 9);
    EXPECT_EQ(SettingsStore::GetInt("text", 9), 9);
    EXPECT_EQ(log.Errors().size(), std::size(cases) + 1);
}

TEST_F(SqliteSettingsBackendTest, ThePlayerStoreLivesInTheDataFolder) {
    Application::SetPersistentDataPath(dir.path().string());
    ASSERT_TRUE(SqliteSettingsBackend::InstallPlayerStore());
    SettingsStore::SetInt("nq_slot_level", 4);
    // Closes the store, so the second install has to read the level from the file.
    SettingsStore::UseMemory();
    ASSERT_TRUE(SqliteSettingsBackend::InstallPlayerStore());
    EXPECT_EQ(SettingsStore::GetInt("nq_slot_level"), 4);
    SettingsStore::UseMemory();
    EXPECT_TRUE(fs::exists(dir.File("settings.db")));
    Application::SetPersistentDataPath("");
}

}  // namespace

// A batch lands whole or not at all: a process killed inside it leaves the store as it was, and one that
// commits leaves every value; values written inside a batch read back at once.
TEST_F(SqliteSettingsBackendTest, ABatchIsCommittedWholeOrNotAtAll) {
    // These two hide the fixture's members of the same names; the test works in its own folder.
    TempDir dir;
    const std::string path = dir.File("settings.db");
    {
        auto store = SqliteSettingsBackend::Open(path);
        ASSERT_TRUE(store);
        store->Set("coins", std::string("100"));
    }
    // The killed run has to come first: it must leave 100 in place, and the committing run then
    // starts from the same store.
    for (bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "committed" : "killed inside the batch");
        const pid_t pid = fork();
        if (pid == 0) {
            auto store = SqliteSettingsBackend::Open(path);
            store->BeginBatch();
            store->Set("coins", std::string("97"));
            store->Set("free", 3);
            // Read before the commit, so it shows whether a batch sees its own writes. Only the
            // committing child can report it through its exit code.
            const bool seen = store->Get("free").has_value();
            if (commit) store->CommitBatch();
            // The signal strikes after both values were set and before any commit, and no
            // destructor runs that could finish the batch.
            if (!commit) kill(getpid(), SIGKILL);
            // Leaves without closing the store, so the parent finds only what CommitBatch itself
            // brought to the file.
            _exit(seen ? 0 : 1);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (commit) {
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 0) << "a batch reads its own writes";
        }
        // Closed again at the end of each round, before the next child opens the path.
        auto store = SqliteSettingsBackend::Open(path);
        ASSERT_TRUE(store);
        EXPECT_EQ(std::get<std::string>(*store->Get("coins")), commit ? "97" : "100");
        EXPECT_EQ(store->Has("free"), commit);
    }
}
