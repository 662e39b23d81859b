#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace Norq {

// Where the key/value settings live. A key holds one kind of value; reading it as another kind gives
// the default, as does a missing key.
class SettingsBackend {
public:
    using Value = std::variant<std::int32_t, float, std::string>;
    virtual ~SettingsBackend() = default;
    virtual std::optional<Value> Get(const std::string& key) const = 0;
    // Returns once the value is durable (for a disk store: committed).
    virtual void Set(const std::string& key, const Value& value) = 0;
    virtual bool Has(const std::string& key) const = 0;
    virtual void Delete(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    virtual void Save() {}
    // Writes between these two land together or not at all: a store killed in between keeps none of
    // them. Reads in between see the writes.
    virtual void BeginBatch() {}
    virtual void CommitBatch() {}
    // Why values that were set are not on disk (a full disk, a read-only file); empty while every
    // value set is stored.
    virtual std::string WriteFault() const { return {}; }
};

class MemorySettingsBackend final : public SettingsBackend {
public:
    std::optional<Value> Get(const std::string& key) const override;
    void Set(const std::string& key, const Value& value) override { values_[key] = value; }
    bool Has(const std::string& key) const override { return values_.count(key) > 0; }
    void Delete(const std::string& key) override { values_.erase(key); }
    void DeleteAll() override { values_.clear(); }

private:
    std::map<std::string, Value> values_;
};

// The running engine's settings store: integers, floats and strings by key. Until a backend is
// installed it keeps values in memory, so components and tests never need a disk. The backend closes
// with the engine.
class SettingsStore {
public:
    static void SetBackend(std::unique_ptr<SettingsBackend> backend);
    static SettingsBackend& Backend();
    // Back to a fresh in-memory store.
    static void UseMemory();

    static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, std::int32_t value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();
    // Batches nest: only the outermost commit writes.
    static void BeginBatch();
    static void CommitBatch();

    // Why the game's progress cannot be kept right now: the store could not be opened at start, or
    // values set are not on disk. Empty while everything is kept. Outside a batch the waiting writes
    // are tried once more first, so a disk that has room again clears it.
    static std::string Fault();
    // The store the game wanted could not be used; it runs on memory and says so through Fault().
    static void SetOpenFault(const std::string& reason);
    // A stored value that does not read as its kind: logged once per key while this backend is
    // installed. The caller then uses its default.
    static void ReportUnreadable(const std::string& key, const std::string& what);
};

// The writes of a scope as one all-or-nothing batch of the settings store.
class SettingsBatch {
public:
    SettingsBatch() { SettingsStore::BeginBatch(); }
    ~SettingsBatch() { SettingsStore::CommitBatch(); }
    SettingsBatch(const SettingsBatch&) = delete;
    SettingsBatch& operator=(const SettingsBatch&) = delete;
};

}  // namespace Norq
