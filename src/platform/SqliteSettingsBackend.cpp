#include "platform/SqliteSettingsBackend.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/Application.h"
#include "platform/Log.h"

namespace Norq {

namespace {

// Written into the file header so that a database of another program is never taken for ours.
constexpr std::int32_t kApplicationId = 0x4E515353;  // "NQSS"
constexpr std::int32_t kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 2000;

enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

constexpr const char* kCreateSchema =
    "CREATE TABLE settings("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)),"
    " value ANY NOT NULL"
    ") STRICT, WITHOUT ROWID";
constexpr const char* kSelectSql = "SELECT kind, value FROM settings WHERE key = ?1";
constexpr const char* kUpsertSql =
    "INSERT INTO settings(key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDeleteSql = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kDeleteAllSql = "DELETE FROM settings";

// How an open went wrong decides what happens to the file: only a file that is plainly not a store of
// ours is moved aside; a file we merely cannot reach right now (locked, unreadable folder, disk
// trouble) is left alone so that nothing is lost.
enum class Fault { None, NotOurs, Unavailable };

Fault Classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return Fault::NotOurs;
        default:
            return Fault::Unavailable;
    }
}

// Resets a statement when leaving a scope, so no read transaction stays open between calls.
struct StatementUse {
    sqlite3_stmt* stmt;
    ~StatementUse() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

void BindKey(sqlite3_stmt* stmt, const std::string& key) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Renames the file and its journal companions out of the way; returns the new name, or empty when the
// main file could not be moved.
std::string MoveAside(const std::string& path) {
    namespace fs = std::filesystem;
    const std::string base = path + ".corrupt-" + Timestamp();
    std::string target = base;
    std::error_code ec;
    for (int n = 1; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n)
        target = base + "-" + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec) return {};
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string companion = path + suffix;
        if (fs::exists(companion, ec)) {
            fs::rename(companion, target + suffix, ec);
            // A journal left behind would be replayed into the fresh store: remove it instead.
            if (ec) fs::remove(companion, ec);
        }
    }
    return target;
}

// Takes the store's advisory lock; the descriptor, or -1 with the reason. flock belongs to the open
// file, so the system drops it whatever way the process ends.
int LockStore(const std::string& path, std::string& reason) {
    const std::string lockPath = path + ".lock";
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        reason = "cannot create its lock file " + lockPath + ": " + std::strerror(errno);
        return -1;
    }
    int rc;
    while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
        reason = errno == EWOULDBLOCK ? SqliteSettingsBackend::inUseReason
                                      : "cannot lock " + lockPath + ": " + std::strerror(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

struct SqliteSettingsBackend::Db {
    sqlite3* handle = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* eraseAll = nullptr;

    ~Db() {
        for (sqlite3_stmt* s : {select, upsert, erase, eraseAll}) sqlite3_finalize(s);
        // The last connection to close folds the journal back into the main file.
        sqlite3_close(handle);
    }

    std::string Error() const { return handle ? sqlite3_errmsg(handle) : "out of memory"; }

    int Exec(const char* sql) { return sqlite3_exec(handle, sql, nullptr, nullptr, nullptr); }

    // Runs a query whose first row holds one value of interest.
    int QueryInt(const char* sql, std::int64_t& out) {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr);
        if (rc != SQLITE_OK) return rc;
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            out = sqlite3_column_int64(stmt, 0);
            rc = SQLITE_OK;
        }
        sqlite3_finalize(stmt);
        return rc;
    }
    int QueryText(const char* sql, std::string& out) {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr);
        if (rc != SQLITE_OK) return rc;
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(stmt, 0);
            out = text ? reinterpret_cast<const char*>(text) : "";
            rc = SQLITE_OK;
        }
        sqlite3_finalize(stmt);
        return rc;
    }

    // Opens, checks and prepares the database at path. On failure returns the fault and the reason.
    Fault Open(const std::string& path, std::string& reason) {
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        int rc = sqlite3_open_v2(path.c_str(), &handle, flags, nullptr);
        if (rc != SQLITE_OK) {
            reason = Error();
            return Fault::Unavailable;
        }
        sqlite3_extended_result_codes(handle, 1);
        sqlite3_busy_timeout(handle, kBusyTimeoutMs);
        // Until the file is known to be ours, closing must not fold its journal in or delete it: a
        // file that is moved aside keeps every byte it had.
        sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

        auto failed = [&](int code) {
            reason = Error();
            return Classify(code);
        };
        auto notOurs = [&](std::string why) {
            reason = std::move(why);
            return Fault::NotOurs;
        };

        // The first read of the header tells a database from garbage.
        std::int64_t appId = 0, version = 0, objects = 0;
        if ((rc = QueryInt("PRAGMA application_id", appId)) != SQLITE_OK) return failed(rc);
        if ((rc = QueryInt("PRAGMA user_version", version)) != SQLITE_OK) return failed(rc);
        if ((rc = QueryInt("SELECT count(*) FROM sqlite_schema", objects)) != SQLITE_OK) return failed(rc);

        // Opened read-only because the file's permissions allow no more: nothing set would be kept.
        if (sqlite3_db_readonly(handle, "main") == 1) {
            reason = "the file is read-only";
            return Fault::Unavailable;
        }

        const bool fresh = appId == 0 && version == 0 && objects == 0;
        if (!fresh) {
            if (appId != kApplicationId) return notOurs("not a settings store of this game");
            if (version != kSchemaVersion)
                return notOurs("unknown settings schema version " + std::to_string(version));
            std::string check;
            if ((rc = QueryText("PRAGMA integrity_check", check)) != SQLITE_OK) return failed(rc);
            if (check != "ok") return notOurs("integrity check failed: " + check);
        }

        // Only now, with the file known to be ours (or new), may it be changed.
        sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        std::string mode;
        if ((rc = QueryText("PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return failed(rc);
        if (mode != "wal")
            Log::Warning("Settings store " + path + ": journal mode is " + mode +
                         " instead of wal; values are still committed on every write");
        if ((rc = Exec("PRAGMA synchronous=NORMAL")) != SQLITE_OK) return failed(rc);

        if (fresh) {
            const std::string init = "BEGIN IMMEDIATE;" + std::string(kCreateSchema) +
                                     ";PRAGMA application_id=" + std::to_string(kApplicationId) +
                                     ";PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";COMMIT;";
            if ((rc = Exec(init.c_str())) != SQLITE_OK) {
                reason = Error();
                Exec("ROLLBACK");
                return Classify(rc);
            }
        }

        const std::pair<const char*, sqlite3_stmt**> statements[] = {
            {kSelectSql, &select}, {kUpsertSql, &upsert}, {kDeleteSql, &erase}, {kDeleteAllSql, &eraseAll}};
        for (auto [sql, stmt] : statements) {
            rc = sqlite3_prepare_v3(handle, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
            if (rc == SQLITE_ERROR) return notOurs("wrong table layout: " + Error());
            if (rc != SQLITE_OK) return failed(rc);
        }
        return Fault::None;
    }
};

std::unique_ptr<SqliteSettingsBackend> SqliteSettingsBackend::Open(const std::string& path, std::string* why) {
    // A write beyond the file size limit must come back as an error the game can report, not end the
    // process without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    std::string reason;
    // Before the file is read at all: another process's open store is neither read nor moved aside.
    const int lockFd = LockStore(path, reason);
    if (lockFd < 0) {
        Log::Error("Settings store " + path + " cannot be opened: " + reason);
        if (why) *why = reason;
        return nullptr;
    }
    auto db = std::make_unique<Db>();
    Fault fault = db->Open(path, reason);
    if (fault == Fault::NotOurs) {
        db.reset();  // the file must be closed before it can be moved
        const std::string movedTo = MoveAside(path);
        if (movedTo.empty()) {
            Log::Error("Settings store " + path + " cannot be read (" + reason +
                       ") and could not be moved aside; it is left untouched and the game runs on defaults "
                       "that will not be kept");
            if (why) *why = "it cannot be read (" + reason + ") and could not be moved aside";
            ::close(lockFd);
            return nullptr;
        }
        Log::Error("Settings store " + path + " cannot be read (" + reason + "); moved it to " + movedTo +
                   " and starting with defaults");
        db = std::make_unique<Db>();
        fault = db->Open(path, reason);
    }
    if (fault != Fault::None) {
        Log::Error("Settings store " + path + " cannot be opened (" + reason +
                   "); the game runs on defaults that will not be kept");
        if (why) *why = reason;
        db.reset();
        ::close(lockFd);
        return nullptr;
    }
    return std::unique_ptr<SqliteSettingsBackend>(new SqliteSettingsBackend(path, std::move(db), lockFd));
}

std::unique_ptr<SqliteSettingsBackend> SqliteSettingsBackend::OpenPlayerStore() {
    return Open((std::filesystem::path(Application::persistentDataPath()) / playerFileName).string());
}

bool SqliteSettingsBackend::InstallPlayerStore(std::string* why) {
    std::string reason;
    auto store = Open((std::filesystem::path(Application::persistentDataPath()) / playerFileName).string(),
                      &reason);
    const bool ok = store != nullptr;
    SettingsStore::SetBackend(std::move(store));
    if (!ok) SettingsStore::SetOpenFault("the settings store cannot be opened: " + reason);
    if (why) *why = reason;
    return ok;
}

SqliteSettingsBackend::SqliteSettingsBackend(std::string path, std::unique_ptr<Db> db, int lockFd)
    : path_(std::move(path)), db_(std::move(db)), lockFd_(lockFd) {}

SqliteSettingsBackend::~SqliteSettingsBackend() {
    CommitBatch();
    RetryUnsaved();
    if (!unsaved_.empty())
        Log::Error("Settings store " + path_ + ": " + std::to_string(unsaved_.size()) +
                   " changed values could not be written and are lost");
    // The lock goes only once the database is closed, or the next process could meet a live journal.
    db_.reset();
    if (lockFd_ >= 0) ::close(lockFd_);
}

void SqliteSettingsBackend::NoteFailure(const std::string& what) {
    // SQLite's words ("disk I/O error") hide what the system said, such as a file over its size limit.
    // A retry may fail where no system call reports it: the same failure keeps the words it had.
    const int err = sqlite3_system_errno(db_->handle);
    if (err == 0 && lastFailure_.rfind(what, 0) == 0) return;
    lastFailure_ = err != 0 ? what + ": " + std::strerror(err) : what;
}

std::string SqliteSettingsBackend::WriteFault() const {
    if (unsaved_.empty()) return {};
    return std::to_string(unsaved_.size()) + " changed values are not on disk (" +
           (lastFailure_.empty() ? std::string("the disk refused them") : lastFailure_) + ")";
}

std::optional<SettingsBackend::Value> SqliteSettingsBackend::Get(const std::string& key) const {
    if (auto it = unsaved_.find(key); it != unsaved_.end()) return it->second;
    sqlite3_stmt* stmt = db_->select;
    StatementUse use{stmt};
    BindKey(stmt, key);
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) {
        Log::Error("Settings store " + path_ + ": could not read \"" + key + "\": " + db_->Error());
        return std::nullopt;
    }
    // A value whose storage does not match its kind reads as missing, so the caller gets its default.
    const int kind = sqlite3_column_int(stmt, 0);
    const int type = sqlite3_column_type(stmt, 1);
    auto unreadable = [&](const char* what) {
        SettingsStore::ReportUnreadable(key, what);
        return std::nullopt;
    };
    switch (kind) {
        case kInt: {
            if (type != SQLITE_INTEGER) return unreadable("is stored as an integer but holds no integer");
            const std::int64_t v = sqlite3_column_int64(stmt, 1);
            if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
                return unreadable("is an integer beyond the 32-bit range");
            return std::optional<Value>(std::in_place, std::in_place_type<std::int32_t>,
                                        static_cast<std::int32_t>(v));
        }
        case kFloat: {
            if (type != SQLITE_FLOAT && type != SQLITE_INTEGER)
                return unreadable("is stored as a number but holds no number");
            // A finite double past the float range has no float to become: the cast would be undefined.
            const double d = sqlite3_column_double(stmt, 1);
            if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max())
                return unreadable("is a number beyond the float range");
            return std::optional<Value>(std::in_place, std::in_place_type<float>, static_cast<float>(d));
        }
        case kString: {
            if (type != SQLITE_TEXT && type != SQLITE_BLOB) return unreadable("is stored as a text but holds none");
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, 1));
            return std::optional<Value>(std::in_place, std::in_place_type<std::string>, bytes ? bytes : "",
                                        static_cast<std::size_t>(sqlite3_column_bytes(stmt, 1)));
        }
        default:
            return unreadable("has an unknown kind");
    }
}

bool SqliteSettingsBackend::Has(const std::string& key) const {
    if (auto it = unsaved_.find(key); it != unsaved_.end()) return it->second.has_value();
    sqlite3_stmt* stmt = db_->select;
    StatementUse use{stmt};
    BindKey(stmt, key);
    return sqlite3_step(stmt) == SQLITE_ROW;
}

bool SqliteSettingsBackend::Write(const std::string& key, const Value& value) {
    sqlite3_stmt* stmt = db_->upsert;
    StatementUse use{stmt};
    BindKey(stmt, key);
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(stmt, 2, kInt);
        sqlite3_bind_int(stmt, 3, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(stmt, 2, kFloat);
        sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
    } else {
        const auto& s = std::get<std::string>(value);
        sqlite3_bind_int(stmt, 2, kString);
        sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    if (sqlite3_step(stmt) == SQLITE_DONE) return true;
    NoteFailure(db_->Error());
    Log::Error("Settings store " + path_ + ": could not write \"" + key + "\": " + db_->Error() +
               "; keeping the value for this session and retrying");
    return false;
}

bool SqliteSettingsBackend::Erase(const std::string& key) {
    sqlite3_stmt* stmt = db_->erase;
    StatementUse use{stmt};
    BindKey(stmt, key);
    if (sqlite3_step(stmt) == SQLITE_DONE) return true;
    NoteFailure(db_->Error());
    Log::Error("Settings store " + path_ + ": could not delete \"" + key + "\": " + db_->Error());
    return false;
}

void SqliteSettingsBackend::RetryUnsaved() {
    // Inside a batch the retry would be rolled back with it.
    if (unsaved_.empty() || inBatch_) return;
    // All together: the values kept back may be a batch that must not land in part.
    if (db_->Exec("BEGIN IMMEDIATE") != SQLITE_OK) {
        NoteFailure(db_->Error());
        return;
    }
    for (const auto& [key, value] : unsaved_) {
        if (!(value ? Write(key, *value) : Erase(key))) {
            db_->Exec("ROLLBACK");
            return;  // the disk is still refusing; try again later
        }
    }
    if (db_->Exec("COMMIT") != SQLITE_OK) {
        NoteFailure(db_->Error());
        db_->Exec("ROLLBACK");
        return;
    }
    unsaved_.clear();
}

void SqliteSettingsBackend::Set(const std::string& key, const Value& value) {
    if (inBatch_) batch_[key] = value;
    if (!Write(key, value)) {
        unsaved_[key] = value;
        batchFailed_ = inBatch_;
        return;
    }
    unsaved_.erase(key);
    RetryUnsaved();
}

void SqliteSettingsBackend::Delete(const std::string& key) {
    if (inBatch_) batch_[key] = std::nullopt;
    if (!Erase(key)) {
        unsaved_[key] = std::nullopt;
        batchFailed_ = inBatch_;
        return;
    }
    unsaved_.erase(key);
    RetryUnsaved();
}

void SqliteSettingsBackend::BeginBatch() {
    if (inBatch_) return;
    if (db_->Exec("BEGIN IMMEDIATE") != SQLITE_OK) {
        Log::Error("Settings store " + path_ + ": could not begin a batch: " + db_->Error() +
                   "; its values are written one by one");
        return;
    }
    inBatch_ = true;
    batchFailed_ = false;
    batch_.clear();
}

void SqliteSettingsBackend::CommitBatch() {
    if (!inBatch_) return;
    inBatch_ = false;
    if (!batchFailed_ && db_->Exec("COMMIT") == SQLITE_OK) {
        batch_.clear();
        RetryUnsaved();
        return;
    }
    if (!batchFailed_) NoteFailure(db_->Error());
    Log::Error("Settings store " + path_ + ": could not commit " + std::to_string(batch_.size()) +
               " values together: " + db_->Error() + "; keeping them for this session and retrying");
    db_->Exec("ROLLBACK");
    for (auto& [key, value] : batch_) unsaved_[key] = std::move(value);
    batch_.clear();
}

void SqliteSettingsBackend::DeleteAll() {
    sqlite3_stmt* stmt = db_->eraseAll;
    StatementUse use{stmt};
    if (sqlite3_step(stmt) != SQLITE_DONE) {
        Log::Error("Settings store " + path_ + ": could not delete all values: " + db_->Error());
        return;
    }
    unsaved_.clear();
}

void SqliteSettingsBackend::Save() {
    RetryUnsaved();
    // Passive: never waits for readers; the journal is folded in as far as possible.
    sqlite3_wal_checkpoint_v2(db_->handle, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

}  // namespace Norq
