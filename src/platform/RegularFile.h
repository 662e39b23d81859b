#pragma once
#include <cstddef>
#include <string>

namespace Norq {

// Reading the files a player or designer names. Only regular files are opened: a FIFO would block
// the game for ever, a device may never end, and a folder is never a file.
class RegularFile {
public:
    // Empty when path names a regular file (or nothing, with mayBeMissing), else why it cannot be used.
    static std::string Check(const std::string& path, bool mayBeMissing = false);
    // The whole file, at most maxBytes. The file is opened without blocking and checked on the open
    // handle, so a FIFO swapped in after a check still cannot hang the read.
    static bool Read(const std::string& path, std::size_t maxBytes, std::string& text, std::string& error);
};

}  // namespace Norq
