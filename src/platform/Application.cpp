#include "platform/Application.h"

#include <cstdlib>
#include <filesystem>

namespace Norq {

namespace {
std::string& DataPath() {
    static std::string path;
    return path;
}
std::string& PlatformName() {
    static std::string name = "Linux";
    return name;
}
}  // namespace

std::string Application::persistentDataPath() {
    std::string& p = DataPath();
    if (p.empty()) {
        if (const char* over = std::getenv("NORQ_DATA_DIR"); over && *over) {
            p = over;
        } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
            p = std::string(xdg) + "/norq-slots";
        } else if (const char* home = std::getenv("HOME"); home && *home) {
            p = std::string(home) + "/.local/share/norq-slots";
        } else {
            p = "./norq-slots-data";
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(p, ec);
    return p;
}

void Application::SetPersistentDataPath(const std::string& path) {
    DataPath() = path;
}
std::string Application::platform() {
    return PlatformName();
}
void Application::SetPlatform(const std::string& name) {
    PlatformName() = name;
}
bool Application::isMobile() {
    return PlatformName() == "Android";
}

}  // namespace Norq
