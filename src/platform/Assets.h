#pragma once
#include <string>
#include <vector>

namespace Norq {

// Finds asset files by their name relative to the asset folders ("sprites/cherry.svg",
// "sounds/spin.wav"). Two folders are searched by default: the hand-made assets of the source tree and
// the generated ones of the build tree; NORQ_ASSETS (a ':'-separated list) replaces them.
// Names come from designers' files, so a name that is absolute or climbs out with ".." is refused.
class Assets {
public:
    // The full path of an existing asset file, or an empty string.
    static std::string Find(const std::string& name);
    // Whether the name stays inside the asset folders (relative, no "..", not empty).
    static bool IsSafeName(const std::string& name);
    // Every file directly inside a folder of the assets (e.g. "sprites"), as asset names, sorted.
    static std::vector<std::string> List(const std::string& folder);

    // The folders are the running engine's; setting them needs one.
    static std::vector<std::string> Roots();
    static void SetRoots(std::vector<std::string> roots);
    static void ResetRoots();
};

}  // namespace Norq
