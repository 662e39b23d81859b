#pragma once
#include <string>
#include <vector>

#include "core/math/SceneEvent.h"
#include "platform/Object.h"

namespace Norq {

class SlotSymbol;

// One win, by a line or by the scatters: the symbol cells that make it and what it gives.
class WinData {
public:
    WinData(std::vector<Weak<SlotSymbol>> symbols, int freeSpins, int pay, int payMult, int freeSpinsMult,
            SceneEvent winEvent);

    std::vector<Weak<SlotSymbol>> symbols;
    int freeSpins = 0;
    int pay = 0;
    int payMult = 1;
    int freeSpinsMult = 1;
    SceneEvent winEvent;
    // The ids of the cells of `symbols` that still exist, in the same order.
    std::vector<int> symbIDs;

    int Pay() const { return pay; }
    int FreeSpins() const { return freeSpins; }
    int PayMult() const { return payMult; }
    int FreeSpinsMult() const { return freeSpinsMult; }
    const SceneEvent& WinEvent() const { return winEvent; }
    const std::vector<Weak<SlotSymbol>>& Symbols() const { return symbols; }
    const std::vector<int>& SymbolsIDs() const { return symbIDs; }

    std::string SymbolsToString() const;
    std::string ToString() const;
};

}  // namespace Norq
