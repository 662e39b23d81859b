#pragma once
#include <string>
#include <vector>

namespace Norq {

// One machine file as the lobby sees it.
struct MachineEntry {
    std::string file;       // the file's name inside the machines folder
    std::string machineID;  // empty when the file could not be read
    std::string title;
    bool available = false;
    std::string reason;    // why it is not available
    int sceneNumber = -1;  // the scene that plays it (2 onwards), -1 when unavailable
};

// The machines offered in the lobby: every *.json file of a folder, in file-name order, of which
// only `machineID` and `title` are read here (the machine's scene reads the rest when it is built).
// A file that cannot be read, has no machineID or repeats one is listed as unavailable, with the
// reason in the log; the others get scene numbers from 2 on in their order.
class MachineCatalog {
public:
    static constexpr int kFirstMachineScene = 2;
    // Larger files are not machine files of ours.
    static constexpr std::size_t kMaxFileBytes = 8 * 1024 * 1024;

    static std::vector<MachineEntry> Scan(const std::string& folder);
    // Reads one file's entry (without a scene number).
    static MachineEntry ReadEntry(const std::string& path);
};

}  // namespace Norq
