/*
 * Turns asset names into file paths by trying a list of root folders in order. The list is a
 * service of the running engine, or is worked out afresh from the environment and build settings
 * when there is none. Find and List both check the name before touching the disk.
 */
#include "platform/Assets.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "platform/Engine.h"

namespace Norq {

namespace {
namespace fs = std::filesystem;

std::vector<std::string> DefaultRoots() {
    std::vector<std::string> roots;
    if (const char* env = std::getenv("NORQ_ASSETS"); env && *env) {
        std::string all = env;
        std::size_t start = 0;
        while (start <= all.size()) {
            // Without a further colon the end is the string's length, which closes the loop after
            // the last part. Empty parts are skipped: "a::b" gives "a" and "b".
            const std::size_t end = std::min(all.find(':', start), all.size());
            if (end > start) roots.push_back(all.substr(start, end - start));
            start = end + 1;
        }
        return roots;
    }
#ifdef NORQ_ASSET_DIR
    roots.emplace_back(NORQ_ASSET_DIR);
#endif
#ifdef NORQ_GENERATED_ASSET_DIR
    roots.emplace_back(NORQ_GENERATED_ASSET_DIR);
#endif
    return roots;
}

struct RootSlot {
    std::vector<std::string> roots = DefaultRoots();
};

// Without an engine nothing can have changed the folders, so the defaults are the answer.
std::vector<std::string> RootList() {
    return Engine::Exists() ? Engine::Current().Service<RootSlot>().roots : DefaultRoots();
}
}  // namespace

bool Assets::IsSafeName(const std::string& name) {
    // A zero byte would cut the name short once it reaches the system.
    if (name.empty() || name.find('\0') != std::string::npos) return false;
    const fs::path p(name);
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    // Compares whole path parts, so "a..b" passes while "a/../b" is refused.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

std::string Assets::Find(const std::string& name) {
    if (!IsSafeName(name)) return {};
    for (const std::string& root : RootList()) {
        std::error_code ec;
        const fs::path full = fs::path(root) / name;
        // The first root holding the file wins, so earlier folders override later ones.
        if (fs::is_regular_file(full, ec)) return full.string();
    }
    return {};
}

std::vector<std::string> Assets::List(const std::string& folder) {
    // The set sorts the names and merges a file found under several roots into one entry.
    std::set<std::string> names;
    if (!IsSafeName(folder)) return {};
    for (const std::string& root : RootList()) {
        std::error_code ec;
        // A root without this folder sets the error code and is passed over.
        for (fs::directory_iterator it(fs::path(root) / folder, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file(ec)) names.insert(folder + "/" + it->path().filename().string());
    }
    return {names.begin(), names.end()};
}

std::vector<std::string> Assets::Roots() {
    return RootList();
}
void Assets::SetRoots(std::vector<std::string> roots) {
    Engine::Current().Service<RootSlot>().roots = std::move(roots);
}
void Assets::ResetRoots() {
    Engine::Current().Service<RootSlot>().roots = DefaultRoots();
}

}  // namespace Norq
