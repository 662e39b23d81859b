#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Norq {

// One machine file as the lobby shows it.
struct MachineEntry {
    std::string file;       // the file's name inside the machines folder
    std::string machineID;  // empty when the file could not be read
    std::string title;
    // The picture on its lobby tile: the machine's wild, or its first symbol (an asset name).
    std::string picture;
    bool available = false;
    std::string reason;    // why it is not available
    int sceneNumber = -1;  // the scene that plays it (2 onwards), -1 when unavailable
    // The machine's jackpots: name and start amount, in the file's order.
    std::vector<std::pair<std::string, std::int64_t>> jackpots;
};

// The machines offered in the lobby: every *.json file of a folder in file-name order, read and
// checked as the machine's own scene would read it. A file with errors, or one that repeats another's
// machineID, is listed as unavailable with the reason in the log; the others get scene numbers from 2
// on in their order.
class LobbyMachineList {
public:
    static constexpr int kFirstMachineScene = 2;

    static std::vector<MachineEntry> Scan(const std::string& folder);
    // Reads one file's entry (without a scene number).
    static MachineEntry ReadEntry(const std::string& path);
};

}  // namespace Norq
