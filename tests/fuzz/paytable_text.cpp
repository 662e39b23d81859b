// Any text imported as the paytable of a shipped machine: refused with a reason, or merged into a
// machine text that loads, the same way every time.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "FuzzSupport.h"
#include "core/math/MachineFile.h"
#include "core/math/PaytableImport.h"

using namespace Norq;

namespace {
const std::string& MachineText() {
    static const std::string text = [] {
        std::ifstream in(std::string(NORQ_ASSET_DIR) + "/machines/fruits.json", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        if (s.str().empty()) Fuzz::Fail("the shipped machine cannot be read");
        return s.str();
    }();
    return text;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::QuietEngine();
    const std::string table(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto merged = PaytableImport::Merge(MachineText(), "fruits.json", table, "paytable.json", error);
    if (!merged) {
        if (error.empty()) Fuzz::Fail("a refused import names no reason");
        return 0;
    }
    if (!MachineFile::Parse(*merged, "fruits.json").ok())
        Fuzz::Fail("an import wrote a machine that does not load");
    // Importing the same rows into the result changes nothing more.
    const auto again = PaytableImport::Merge(*merged, "fruits.json", table, "paytable.json", error);
    if (!again || *again != *merged) Fuzz::Fail("a second import of the same rows differs");
    return 0;
}
