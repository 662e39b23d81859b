// Any text pasted as a reel strip: refused whole, or a strip inside the loader's bounds whose every id
// names a symbol.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "core/math/MachineFile.h"
#include "core/math/StripText.h"

using namespace Norq;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::QuietEngine();
    const std::string text(reinterpret_cast<const char*>(data), size);
    // A reel that knows its machine's symbols, and one that does not yet.
    for (const int symbols : {9, -1}) {
        std::string error;
        const auto strip = StripText::Parse(text, symbols, error);
        if (!strip) {
            if (error.empty()) Fuzz::Fail("a refused strip names no reason");
            continue;
        }
        if (strip->empty() || strip->size() > MachineFile::kMaxStripLength)
            Fuzz::Fail("a strip outside the bounds");
        for (int id : *strip)
            if (id < 0 || (symbols >= 0 && id >= symbols)) Fuzz::Fail("an id outside the symbols");
    }
    return 0;
}
