/*
 * Finds the asset folder and builds the paths of machine files below it. Root runs the search
 * afresh on each call, and the other path methods go through it, so a changed override takes
 * effect at the next call.
 */
#include "game/MachineCatalogue.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/Engine.h"

#ifndef NORQ_ASSET_DIR
#define NORQ_ASSET_DIR "assets"
#endif

namespace fs = std::filesystem;

namespace Norq {

namespace {
struct RootOverride {
    std::string folder;
};

// Without an engine nothing can have overridden the folder.
std::string Override() {
    return Engine::Exists() ? Engine::Current().Service<RootOverride>().folder : std::string();
}

bool IsDir(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}
}  // namespace

void MachineCatalogue::SetRoot(const std::string& folder) {
    Engine::Current().Service<RootOverride>().folder = folder;
}

std::string MachineCatalogue::Root() {
    // An override wins without a check that the folder exists, so a wrong one does not fall
    // through to the later choices.
    if (std::string over = Override(); !over.empty()) return over;
    if (const char* env = std::getenv("NORQ_ASSET_DIR"); env && *env && IsDir(env)) return env;
    std::error_code ec;
    // This link is Linux's path to the running program; where it cannot be read, the step is
    // skipped. A program at /opt/norq/game leads to /opt/norq/assets.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path beside = exe.parent_path() / "assets";  // only a folder that holds machines counts
        if (IsDir(beside / "machines")) return beside.string();
    }
    return NORQ_ASSET_DIR;
}

std::string MachineCatalogue::Path(const std::string& relative) {
    return (fs::path(Root()) / relative).string();
}

std::string MachineCatalogue::MachineFilePath(const std::string& machineID) {
    return Path("machines/" + machineID + ".json");
}

std::vector<std::string> MachineCatalogue::MachineFiles() {
    std::vector<std::string> files;
    std::error_code ec;
    // A missing or unreadable folder gives an empty list, not an exception.
    for (fs::directory_iterator it(fs::path(Root()) / "machines", ec), end; !ec && it != end;
         it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json")
            files.push_back(it->path().string());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace Norq
