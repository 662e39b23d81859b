/*
 * Turns a folder of machine files into the lobby's list. Scan collects and sorts the paths, has
 * ReadEntry load each file in full, then settles what one file alone cannot show: repeated ids and
 * scene numbers. Failures travel as text in the entry's reason, so one bad file does not stop the
 * rest.
 */
#include "game/LobbyMachineList.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "core/math/MachineFile.h"
#include "platform/Log.h"

namespace Norq {

namespace fs = std::filesystem;

MachineEntry LobbyMachineList::ReadEntry(const std::string& path) {
    MachineEntry e;
    e.file = fs::path(path).filename().string();
    const MachineFileResult result = MachineFile::Load(path);
    if (!result.ok()) {
        e.reason = result.errors.empty() ? "cannot be read" : result.errors.front();
        // The loader names the file first; the lobby's line names it already.
        if (e.reason.rfind(path + ": ", 0) == 0) e.reason.erase(0, path.size() + 2);
        return e;
    }
    const MachineDefinition& m = *result.machine;
    e.machineID = m.machineID;
    e.title = m.title.empty() ? m.machineID : m.title;
    if (!m.slotIcons.empty()) {
        // The wild's index counts only if it lies inside the icon list. With 10 icons, a wild_id
        // of 3 picks icon 3, while 12 or -1 falls back to icon 0.
        const std::size_t pick =
            m.useWild && m.wild_id >= 0 && static_cast<std::size_t>(m.wild_id) < m.slotIcons.size()
                ? static_cast<std::size_t>(m.wild_id)
                : 0;
        e.picture = m.slotIcons[pick].sprite;
    }
    for (const JackpotRule& jp : m.jackPots) e.jackpots.emplace_back(jp.name, jp.startAmount);
    e.available = true;
    return e;
}

std::vector<MachineEntry> LobbyMachineList::Scan(const std::string& folder) {
    std::vector<std::string> paths;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json" && it->is_regular_file(ec))
            paths.push_back(it->path().string());
    if (ec) Log::Warning("Machine folder " + folder + " cannot be read: " + ec.message());
    std::sort(paths.begin(), paths.end());

    std::vector<MachineEntry> out;
    std::set<std::string> ids;
    int scene = kFirstMachineScene;
    for (const std::string& p : paths) {
        MachineEntry e = ReadEntry(p);
        // Ids are recorded for readable files alone, so a broken file cannot claim one. Of two
        // files with the same id, the first in path order keeps it.
        if (e.available && !ids.insert(e.machineID).second) {
            e.available = false;
            e.reason = "repeats the machineID " + e.machineID;
        }
        if (e.available)
            e.sceneNumber = scene++;
        else
            Log::Error("Machine file " + e.file + " is not available: " + e.reason);
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace Norq
