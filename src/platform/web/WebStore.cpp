/*
 * Puts the player's SQLite settings behind a wrapper that has the page copy the database folder to
 * browser storage after a change. InstallPlayerStore first asks the page whether that storage
 * works, then opens the file; if either step fails it installs a memory store, logs the reason and
 * tells the page. Calls into the page go through Module.norqStore and do nothing when the page
 * does not define it. A desktop build uses the ordinary store and syncs nothing.
 */
#include "platform/web/WebStore.h"

#ifdef __EMSCRIPTEN__

#include <emscripten/emscripten.h>

#include <memory>

#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/SqliteSettingsBackend.h"

namespace Norq {

namespace {

// The disk store, with the folder written back to the browser after everything that changes it. A
// batch is written back once, when it is committed whole.
class SyncedBackend final : public SettingsBackend {
public:
    explicit SyncedBackend(std::unique_ptr<SqliteSettingsBackend> disk) : disk_(std::move(disk)) {}
    std::optional<Value> Get(const std::string& key) const override { return disk_->Get(key); }
    bool Has(const std::string& key) const override { return disk_->Has(key); }
    void Set(const std::string& key, const Value& value) override {
        disk_->Set(key, value);
        Changed();
    }
    void Delete(const std::string& key) override {
        disk_->Delete(key);
        Changed();
    }
    void DeleteAll() override {
        disk_->DeleteAll();
        Changed();
    }
    void Save() override {
        disk_->Save();
        WebStore::Sync();
    }
    void BeginBatch() override {
        disk_->BeginBatch();
        inBatch_ = true;
    }
    void CommitBatch() override {
        // The commit comes before the sync, so the folder the page copies already holds the whole
        // batch.
        disk_->CommitBatch();
        inBatch_ = false;
        WebStore::Sync();
    }
    std::string WriteFault() const override { return disk_->WriteFault(); }

private:
    void Changed() {
        // Inside a batch nothing is committed yet, so the copy waits for CommitBatch.
        if (!inBatch_) WebStore::Sync();
    }
    std::unique_ptr<SqliteSettingsBackend> disk_;
    bool inBatch_ = false;
};

void SayNotKept(const std::string& why) {
    Log::Warning("This browser keeps no storage for the game (" + why +
                 "): progress lasts until the page is closed");
    MAIN_THREAD_EM_ASM({
        if (Module.norqStore) Module.norqStore.notKept();
    });
}

}  // namespace

bool WebStore::StorageAvailable() {
    // A page without norqStore counts as having no storage, just like one whose storage was
    // refused.
    return MAIN_THREAD_EM_ASM_INT({ return Module.norqStore && Module.norqStore.persistent ? 1 : 0; }) != 0;
}

void WebStore::Sync() {
    MAIN_THREAD_EM_ASM({
        if (Module.norqStore) Module.norqStore.sync();
    });
}

bool WebStore::InstallPlayerStore() {
    // Asked before opening the file, since a file can open in the page's in-memory file system
    // with nothing kept behind it.
    if (!StorageAvailable()) {
        SettingsStore::UseMemory();
        SayNotKept("the browser refused it");
        return false;
    }
    std::string why;
    auto disk = SqliteSettingsBackend::Open(std::string(folder) + "/" + SqliteSettingsBackend::playerFileName, &why);
    if (!disk) {
        SettingsStore::UseMemory();
        SayNotKept(why);
        return false;
    }
    SettingsStore::SetBackend(std::make_unique<SyncedBackend>(std::move(disk)));
    return true;
}

}  // namespace Norq

#else

#include "platform/SqliteSettingsBackend.h"

namespace Norq {

// A desktop build has its folder on disk already; the player's store is the usual one.
bool WebStore::InstallPlayerStore() {
    return SqliteSettingsBackend::InstallPlayerStore();
}
bool WebStore::StorageAvailable() {
    return true;
}
void WebStore::Sync() {}

}  // namespace Norq

#endif
