// Any coins, level, level progress and level-up mark that a damaged or edited store file can hold, in
// any of the file's kinds and any storage (whole number, real, text, blob): the player starts with a
// balance, a level and a progress inside their ranges, and reading never reaches undefined behaviour
// (the sanitizers watch every conversion). The text form of a balance is fuzzed on its own as well.
#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "FuzzSupport.h"
#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/SqliteSettingsBackend.h"
#include "progression/SlotPlayer.h"
#include "util/SettingsStoreExtension.h"

using namespace Norq;

namespace {
// The folder of the store, made once per process and removed with it.
struct StoreFolder {
    std::string dir;
    std::string path;

    StoreFolder() {
        // Memory-backed where the system has it: every input writes and syncs a new file.
        const char* tmp = std::getenv("TMPDIR");
        std::string base = tmp && *tmp ? tmp : "/tmp";
        if (std::filesystem::is_directory("/dev/shm")) base = "/dev/shm";
        dir = base + "/norq-fuzz-store-XXXXXX";
        if (!mkdtemp(dir.data())) Fuzz::Fail("no folder for the store");
        path = dir + "/settings.db";
    }
    ~StoreFolder() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

const std::string& StorePath() {
    static const StoreFolder folder;
    return folder.path;
}

// One row as a hand-edited file could hold it: any kind the file allows, any storage.
void PutRow(sqlite3* db, FuzzedDataProvider& in, const std::string& key) {
    const int storage = in.ConsumeIntegralInRange(0, 4);
    if (storage == 0) return;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings(key, kind, value) VALUES (?1, ?2, ?3)", -1,
                           &stmt, nullptr) != SQLITE_OK)
        Fuzz::Fail(std::string("cannot prepare a row: ") + sqlite3_errmsg(db));
    sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(stmt, 2, in.ConsumeIntegralInRange(0, 2));
    const std::string bytes = in.ConsumeRandomLengthString(24);
    switch (storage) {
        case 1:
            sqlite3_bind_int64(stmt, 3, in.ConsumeIntegral<std::int64_t>());
            break;
        case 2:
            sqlite3_bind_double(stmt, 3, in.ConsumeFloatingPoint<double>());
            break;
        case 3:
            sqlite3_bind_text(stmt, 3, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
            break;
        default:
            sqlite3_bind_blob(stmt, 3, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
            break;
    }
    // A NaN is stored as NULL, which the file refuses: that row is simply absent.
    sqlite3_step(stmt);
    sqlite3_finalize(stmt);
}

void RemoveStore() {
    for (const char* suffix : {"", "-wal", "-shm", ".lock"}) std::remove((StorePath() + suffix).c_str());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine& engine = Fuzz::QuietEngine();
    FuzzedDataProvider in(data, size);

    // The text form of a balance: what parses must be the number the text says.
    const std::string text = in.ConsumeRandomLengthString(40);
    bool parsed = false;
    const std::int64_t value = SettingsStoreExtension::StringToLongInt(text, parsed);
    if (parsed) {
        bool again = false;
        if (SettingsStoreExtension::StringToLongInt(std::to_string(value), again) != value || !again)
            Fuzz::Fail("a balance does not read back: " + text);
    } else if (value != 0) {
        Fuzz::Fail("an unread balance is not 0");
    }

    RemoveStore();
    SettingsStore::UseMemory();
    // The game makes the file; the rows are then written behind its back, as an editor would.
    if (!SqliteSettingsBackend::Open(StorePath())) Fuzz::Fail("a new store cannot be made");
    GameObject* object = GameObject::Create("Player");
    auto* player = object->AddComponent<SlotPlayer>();
    player->saveData = true;
    {
        sqlite3* db = nullptr;
        if (sqlite3_open(StorePath().c_str(), &db) != SQLITE_OK) Fuzz::Fail("the store cannot be edited");
        for (const std::string* key : {&player->saveCoinsKey, &player->saveLevelKey,
                                       &player->saveLevelProgressKey, &player->saveLevelRewardedKey})
            PutRow(db, in, *key);
        sqlite3_close(db);
    }
    auto store = SqliteSettingsBackend::Open(StorePath());
    if (!store) Fuzz::Fail("an edited store cannot be opened");
    SettingsStore::SetBackend(std::move(store));

    engine.Tick(0.02);
    if (player->Coins() < 0) Fuzz::Fail("a negative balance");
    if (player->Level() < 0) Fuzz::Fail("a negative level");
    const float progress = player->LevelProgress();
    if (!(progress >= 0 && progress <= 100))
        Fuzz::Fail("a progress outside 0..100: " + std::to_string(progress));
    Destroy(object);
    engine.Tick(0.02);
    SettingsStore::UseMemory();
    return 0;
}
