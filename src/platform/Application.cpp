/*
 * Keeps the data folder and the platform name as a service of the current engine, so they last as
 * long as that engine does. Reading works without an engine and falls back to defaults, while both
 * setters need one.
 */
#include "platform/Application.h"

#include <cstdlib>
#include <filesystem>

#include "platform/Engine.h"

namespace Norq {

namespace {
constexpr const char* kDefaultPlatform = "Linux";

struct AppFacts {
    // Empty means not chosen yet.
    std::string dataPath;
    std::string platform = kDefaultPlatform;
};

AppFacts* Facts() {
    return Engine::Exists() ? &Engine::Current().Service<AppFacts>() : nullptr;
}
}  // namespace

std::string Application::persistentDataPath() {
    // Without an engine nothing can have set the folder: the default from the environment.
    AppFacts* facts = Facts();
    std::string p = facts ? facts->dataPath : std::string();
    if (p.empty()) {
        // The first variable that is set and not empty wins. NORQ_DATA_DIR is used as it stands,
        // while the other two get a subfolder.
        if (const char* over = std::getenv("NORQ_DATA_DIR"); over && *over) {
            p = over;
        } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
            p = std::string(xdg) + "/norq-slots";
        } else if (const char* home = std::getenv("HOME"); home && *home) {
            p = std::string(home) + "/.local/share/norq-slots";
        } else {
            p = "./norq-slots-data";
        }
        // Remembered, so later changes to the environment do not move the folder while this engine
        // runs.
        if (facts) facts->dataPath = p;
    }
    std::error_code ec;
    // A failure does not throw: the path is returned anyway.
    std::filesystem::create_directories(p, ec);
    return p;
}

void Application::SetPersistentDataPath(const std::string& path) {
    Engine::Current().Service<AppFacts>().dataPath = path;
}
std::string Application::platform() {
    AppFacts* facts = Facts();
    return facts ? facts->platform : kDefaultPlatform;
}
void Application::SetPlatform(const std::string& name) {
    Engine::Current().Service<AppFacts>().platform = name;
}
bool Application::isMobile() {
    return platform() == "Android";
}

}  // namespace Norq
