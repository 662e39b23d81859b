#pragma once
#include <string>

namespace Norq {

// The player's settings store in a browser: the SQLite file lives in a folder that the page keeps in
// the browser's IndexedDB. The page loads that folder before the game starts, and every write to the
// store is followed by writing the folder back, so a reload right after a spin keeps it. A browser
// that refuses storage gets a store in memory: the game plays on, and the page says once that progress
// will not be kept.
class WebStore {
public:
    // The folder the page mounts before the game starts.
    static constexpr const char* folder = "/norq-data";

    // Installs the store behind SettingsStore; false when it runs in memory.
    static bool InstallPlayerStore();
    // Whether the page could load the folder from the browser's storage.
    static bool StorageAvailable();
    // Asks the page to write the folder back to the browser's storage (queued behind one in flight).
    static void Sync();
};

}  // namespace Norq
