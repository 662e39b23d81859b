/*
 * Forwards typed reads and writes to the backend held in the running engine's StoreSlot. The same
 * slot carries the batch depth, the open fault and the keys already reported, and replacing the
 * backend resets all three. Getters fall back to the caller's default, while Fault() combines the
 * open fault with what the backend says about its writes.
 */
#include "platform/SettingsStore.h"

#include <set>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace Norq {

namespace {
struct StoreSlot {
    // Never null, because SetBackend turns null into a memory store; Backend() relies on that.
    std::unique_ptr<SettingsBackend> backend = std::make_unique<MemorySettingsBackend>();
    // Open batches: only the outermost one reaches the backend.
    int batchDepth = 0;
    std::string openFault;
    std::set<std::string> reportedKeys;
};

StoreSlot& Store() {
    return Engine::Current().Service<StoreSlot>();
}

std::unique_ptr<SettingsBackend>& Slot() {
    return Engine::Current().Service<StoreSlot>().backend;
}
int& BatchDepth() {
    return Engine::Current().Service<StoreSlot>().batchDepth;
}
}  // namespace

std::optional<SettingsBackend::Value> MemorySettingsBackend::Get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

// Clears the open fault, so SetOpenFault has to come after this call. With the depth back at zero,
// a batch scope still open from the old backend commits nothing when it ends.
void SettingsStore::SetBackend(std::unique_ptr<SettingsBackend> backend) {
    BatchDepth() = 0;
    Store().openFault.clear();
    Store().reportedKeys.clear();
    Slot() = backend ? std::move(backend) : std::make_unique<MemorySettingsBackend>();
}
SettingsBackend& SettingsStore::Backend() {
    return *Slot();
}
void SettingsStore::UseMemory() {
    BatchDepth() = 0;
    Store().openFault.clear();
    Store().reportedKeys.clear();
    Slot() = std::make_unique<MemorySettingsBackend>();
}

std::int32_t SettingsStore::GetInt(const std::string& key, std::int32_t defaultValue) {
    auto v = Backend().Get(key);
    if (v && std::holds_alternative<std::int32_t>(*v)) return std::get<std::int32_t>(*v);
    // A missing key stays silent; only a value of another kind is reported.
    if (v) ReportUnreadable(key, "is not an integer");
    return defaultValue;
}
float SettingsStore::GetFloat(const std::string& key, float defaultValue) {
    auto v = Backend().Get(key);
    if (v && std::holds_alternative<float>(*v)) return std::get<float>(*v);
    if (v) ReportUnreadable(key, "is not a number");
    return defaultValue;
}
std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) {
    auto v = Backend().Get(key);
    if (v && std::holds_alternative<std::string>(*v)) return std::get<std::string>(*v);
    if (v) ReportUnreadable(key, "is not a text");
    return defaultValue;
}
void SettingsStore::SetInt(const std::string& key, std::int32_t value) {
    Backend().Set(key, value);
}
void SettingsStore::SetFloat(const std::string& key, float value) {
    Backend().Set(key, value);
}
void SettingsStore::SetString(const std::string& key, const std::string& value) {
    Backend().Set(key, value);
}
bool SettingsStore::HasKey(const std::string& key) {
    return Backend().Has(key);
}
void SettingsStore::DeleteKey(const std::string& key) {
    Backend().Delete(key);
}
void SettingsStore::DeleteAll() {
    Backend().DeleteAll();
}
void SettingsStore::Save() {
    Backend().Save();
}
void SettingsStore::BeginBatch() {
    // Two nested batches count 1, 2, 1, 0: the backend sees the first begin and the last commit.
    if (BatchDepth()++ == 0) Backend().BeginBatch();
}
void SettingsStore::CommitBatch() {
    // An unmatched commit must not take the depth to -1, or the next BeginBatch would not reach
    // the backend.
    if (BatchDepth() == 0) return;
    if (--BatchDepth() == 0) Backend().CommitBatch();
}

std::string SettingsStore::Fault() {
    StoreSlot& store = Store();
    if (!store.openFault.empty()) return store.openFault;
    std::string fault = Backend().WriteFault();
    // Asking for the fault can therefore write to the backend. Inside a batch the fault is
    // returned as it stands.
    if (!fault.empty() && store.batchDepth == 0) {
        Backend().Save();
        fault = Backend().WriteFault();
    }
    return fault;
}

void SettingsStore::SetOpenFault(const std::string& reason) {
    // An empty openFault means no fault, so an empty reason needs a text.
    Store().openFault = reason.empty() ? std::string("the settings store cannot be opened") : reason;
}

void SettingsStore::ReportUnreadable(const std::string& key, const std::string& what) {
    // The key alone counts: a second complaint about it is dropped even if its wording differs.
    if (!Store().reportedKeys.insert(key).second) return;
    Log::Error("Settings store: the value of \"" + key + "\" " + what + "; using its default");
}

}  // namespace Norq
