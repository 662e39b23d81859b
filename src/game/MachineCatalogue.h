#pragma once
#include <string>
#include <vector>

namespace Norq {

// Where the machine files live. The folder is, in this order: the one
// named by the environment variable NORQ_ASSET_DIR, an "assets" folder beside the running program,
// or the source tree's assets folder the program was built from.
class MachineCatalogue {
public:
    static std::string Root();
    // Overrides the folder for the running engine (tests, tools); an empty path restores the search.
    static void SetRoot(const std::string& folder);
    // A path below the asset folder.
    static std::string Path(const std::string& relative);
    static std::string MachineFilePath(const std::string& machineID);
    // Every machine file, sorted by name.
    static std::vector<std::string> MachineFiles();
};

}  // namespace Norq
