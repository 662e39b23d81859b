// Any text used as a file or folder name from a designer's file, the command line or the game's own
// data: every check that lets a name through keeps it inside the folder it is joined to.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "core/math/MachineFile.h"
#include "platform/Application.h"
#include "platform/Assets.h"
#include "util/FileWorker.h"

using namespace Norq;
namespace fs = std::filesystem;

namespace {
// Whether `name` joined to `root` and resolved without the file system stays inside `root` (below it
// when `strictly`).
bool StaysBelow(const fs::path& root, const std::string& name, bool strictly) {
    const fs::path joined = (root / name).lexically_normal();
    const fs::path rel = joined.lexically_relative(root);
    return !rel.empty() && *rel.begin() != ".." && !(strictly && rel == ".");
}

void Check(bool accepted, const char* check, const fs::path& root, const std::string& name) {
    if (accepted && !StaysBelow(root, name, false))
        Fuzz::Fail(std::string(check) + " let a name out: " + name);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::QuietEngine();
    const std::string name(reinterpret_cast<const char*>(data), size);
    const fs::path root = "/norq/root/folder";
    Check(MachineFile::IsSafeAssetPath(name), "the asset path check", root, name);
    Check(Assets::IsSafeName(name), "the asset name check", root, name);
    const bool id = MachineFile::IsValidMachineId(name);
    Check(id, "the machine id check", root, name + ".json");
    if (id && name.find_first_of("/\\.") != std::string::npos)
        Fuzz::Fail("a machine id with a separator: " + name);
    if (const auto path = FileWorker::AppPersistPath(name)) {
        const fs::path data = Application::persistentDataPath();
        if (path->rfind(data.string(), 0) != 0 ||
            !StaysBelow(data, fs::path(*path).lexically_relative(data).string(), true))
            Fuzz::Fail("a data file outside the data folder: " + *path);
    }
    return 0;
}
