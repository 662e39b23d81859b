#pragma once
#include <string>

namespace Norq {

// Facts about the running application and its private folder.
class Application {
public:
    static constexpr const char* identifier = "com.norq.slots";
    // The private, persistent data folder (created on first use). Defaults to
    // $XDG_DATA_HOME/norq-slots or ~/.local/share/norq-slots; NORQ_DATA_DIR overrides it.
    static std::string persistentDataPath();
    static void SetPersistentDataPath(const std::string& path);
    // "Linux" on desktop builds; "Android" where the back key means leave.
    static std::string platform();
    static void SetPlatform(const std::string& name);
    static bool isMobile();
};

}  // namespace Norq
