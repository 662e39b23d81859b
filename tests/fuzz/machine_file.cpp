// Any text handed to the machine loader: it loads or it is refused, never crashes, and what it loads
// stays inside the loader's bounds and plays a spin.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "FuzzSupport.h"
#include "core/math/MachineFile.h"
#include "core/math/PayoutCalculator.h"
#include "core/math/PayoutMachineBuilder.h"
#include "core/math/SpinResolver.h"

using namespace Norq;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::QuietEngine();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const MachineFileResult r = MachineFile::Parse(text, "fuzz.json");
    if (!r.ok()) {
        if (r.errors.empty()) Fuzz::Fail("a refused machine names no error");
        return 0;
    }
    const MachineDefinition& m = *r.machine;
    if (m.reels.empty()) Fuzz::Fail("a machine without reels loaded");
    for (const ReelDefinition& reel : m.reels) {
        if (reel.symbOrder.empty() || reel.symbOrder.size() > MachineFile::kMaxStripLength)
            Fuzz::Fail("a strip outside the length bound");
        if (reel.rows < 1 || reel.rows > MachineFile::kMaxRows) Fuzz::Fail("rows outside 1..7");
        for (int id : reel.symbOrder)
            if (id < 0 || id >= static_cast<int>(m.slotIcons.size()))
                Fuzz::Fail("a strip id outside the symbols");
    }
    for (const PayLine& row : m.payTable)
        if (row.line.size() < m.reels.size()) Fuzz::Fail("a pay row shorter than the reels");
    SlotMath math = SlotMath::FromDefinition(m);
    // Given or made from every path through the window, the lines stay inside the bound.
    if (math.LinesCount() < 1 || math.LinesCount() > MachineFile::kMaxLines)
        Fuzz::Fail("lines outside 1.." + std::to_string(MachineFile::kMaxLines));

    // Windows at the first stops, the last, and a few the input picks: the game's resolver and the
    // designer's counting engine must agree on each, or the designer's figures are not the game's.
    const SpinResolver resolver(std::move(math));
    const PayoutCalculator calc(PayoutMachineBuilder::FromDefinition(m));
    if (!calc.Error().empty()) Fuzz::Fail("the designer refuses a machine the game loads: " + calc.Error());
    std::vector<std::vector<int>> windows(2);
    for (const ReelDefinition& reel : m.reels) {
        windows[0].push_back(0);
        windows[1].push_back(static_cast<int>(reel.symbOrder.size()) - 1);
    }
    std::uint64_t h = 1469598103934665603ULL;
    for (std::size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 1099511628211ULL;
    for (int w = 0; w < 4; ++w) {
        std::vector<int> stops;
        for (const ReelDefinition& reel : m.reels) {
            h = h * 6364136223846793005ULL + 1442695040888963407ULL;
            stops.push_back(static_cast<int>((h >> 33) % reel.symbOrder.size()));
        }
        windows.push_back(std::move(stops));
    }
    SpinOutcome out;
    PayoutSpin counted;
    for (const auto& stops : windows) {
        resolver.ResolveAllLines(stops, 1, 1, out);
        calc.Evaluate(stops, counted, true);
        if (out.coins < 0 || out.freeSpins < 0) Fuzz::Fail("a spin pays a negative amount");
        if (out.linePay != counted.linePay || out.lineFreeSpins != counted.lineFreeSpins ||
            out.payMultiplier != counted.PayMult() || out.freeSpinsMultiplier != counted.FreeSpinsMult() ||
            out.WinningLines() != counted.winningLines || out.coins != counted.Coins() ||
            out.freeSpins != counted.FreeSpins() ||
            (out.HasScatterWin() ? out.scatterWin->scatterRow : -1) != counted.scatterRow)
            Fuzz::Fail("the resolver and the counting engine disagree on a window");
    }
    return 0;
}
