#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/SettingsStore.h"

namespace Norq {

// The settings store on disk: one SQLite database file in WAL mode, one table of key -> typed value.
// Every Set outside a batch is its own committed transaction, so a value whose setter returned survives
// the process being killed; a batch is committed as one. A file that is not a readable store of ours is
// renamed to "<path>.corrupt-<time>" (with its -wal and -shm companions), an error names it in the log, and
// the store starts empty.
class SqliteSettingsBackend final : public SettingsBackend {
public:
    static constexpr const char* playerFileName = "settings.db";

    // Null (with an error in the log, and the reason in *why) only when no database can be opened or
    // created at the path at all, for instance a missing folder, a read-only file or a store that
    // another game or session has open; such a file is left untouched. One process at a time: an open
    // store holds an advisory lock on "<path>.lock", which the system drops when the process ends, so a
    // killed game never blocks the next one.
    static std::unique_ptr<SqliteSettingsBackend> Open(const std::string& path, std::string* why = nullptr);
    // How Open words a store that another process holds.
    static constexpr const char* inUseReason = "it is in use by another game or session";
    // The player's store: settings.db in Application::persistentDataPath().
    static std::unique_ptr<SqliteSettingsBackend> OpenPlayerStore();
    // Installs the player's store behind SettingsStore; false (and an in-memory store, so the game
    // still runs with defaults, with the reason as the store's fault) when it cannot be opened.
    static bool InstallPlayerStore(std::string* why = nullptr);

    ~SqliteSettingsBackend() override;
    SqliteSettingsBackend(const SqliteSettingsBackend&) = delete;
    SqliteSettingsBackend& operator=(const SqliteSettingsBackend&) = delete;

    std::optional<Value> Get(const std::string& key) const override;
    void Set(const std::string& key, const Value& value) override;
    bool Has(const std::string& key) const override;
    void Delete(const std::string& key) override;
    void DeleteAll() override;
    // Retries writes that failed earlier and folds the journal into the main file.
    void Save() override;
    // One transaction: a batch that cannot be committed is kept whole for this session and retried
    // whole.
    void BeginBatch() override;
    void CommitBatch() override;

    const std::string& path() const { return path_; }
    // Values (or deletions, as empty) that could not be written yet; they are still served to the
    // game and retried on the next write or Save.
    std::size_t unsavedCount() const { return unsaved_.size(); }
    std::string WriteFault() const override;

private:
    struct Db;
    SqliteSettingsBackend(std::string path, std::unique_ptr<Db> db, int lockFd);
    bool Write(const std::string& key, const Value& value);
    bool Erase(const std::string& key);
    void RetryUnsaved();
    void NoteFailure(const std::string& what);

    std::string path_;
    std::unique_ptr<Db> db_;
    int lockFd_ = -1;
    // What the disk said when a write last failed.
    std::string lastFailure_;
    std::map<std::string, std::optional<Value>> unsaved_;
    bool inBatch_ = false;
    bool batchFailed_ = false;
    std::map<std::string, std::optional<Value>> batch_;
};

}  // namespace Norq
