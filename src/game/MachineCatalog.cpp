/*
 * Lists a folder's machine files after a light check of each, without loading the whole machine
 * definition. ReadEntry goes through size, opening, JSON syntax, id and title, and returns at the
 * first failure with a reason. Scan sorts the paths, rejects repeated ids and numbers the entries
 * that remain available.
 */
#include "game/MachineCatalog.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/Log.h"

namespace Norq {

namespace fs = std::filesystem;

MachineEntry MachineCatalog::ReadEntry(const std::string& path) {
    MachineEntry e;
    e.file = fs::path(path).filename().string();
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) {
        // Reasons are worded to follow the file name in Scan's log line, as in "Machine file
        // a.json has no machineID text; the machine is not available".
        e.reason = "cannot be read: " + ec.message();
        return e;
    }
    if (size > kMaxFileBytes) {
        e.reason = "is larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return e;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        e.reason = "cannot be opened";
        return e;
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json json;
    try {
        // An empty file ends up here as an empty string, which the parser rejects by throwing, so
        // it is reported as invalid JSON.
        json = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::exception& ex) {
        e.reason = std::string("is not valid JSON: ") + ex.what();
        return e;
    }
    if (!json.is_object()) {
        e.reason = "is not a JSON object";
        return e;
    }
    const auto id = json.find("machineID");
    // The type test must come before get, which throws on a value that is not a string, and this
    // line is outside the try block.
    if (id == json.end() || !id->is_string() || id->get<std::string>().empty()) {
        e.reason = "has no machineID text";
        return e;
    }
    e.machineID = id->get<std::string>();
    const auto title = json.find("title");
    e.title = title != json.end() && title->is_string() && !title->get<std::string>().empty()
                  ? title->get<std::string>()
                  : e.machineID;
    e.available = true;
    return e;
}

std::vector<MachineEntry> MachineCatalog::Scan(const std::string& folder) {
    std::vector<std::string> paths;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json" && it->is_regular_file(ec))
            paths.push_back(it->path().string());
    if (ec) Log::Warning("Machine folder " + folder + " cannot be read: " + ec.message());
    std::sort(paths.begin(), paths.end());

    std::vector<MachineEntry> out;
    std::set<std::string> ids;
    // Only available entries use up a number: a good, a bad and a good file get 2, -1 and 3.
    int scene = kFirstMachineScene;
    for (const std::string& p : paths) {
        MachineEntry e = ReadEntry(p);
        if (e.available && !ids.insert(e.machineID).second) {
            e.available = false;
            e.reason = "repeats the machineID " + e.machineID;
        }
        if (e.available)
            e.sceneNumber = scene++;
        else
            Log::Error("Machine file " + e.file + " " + e.reason + "; the machine is not available");
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace Norq
