/*
 * Builds a win record from its symbol cells and renders it as text for printing.
 */
#include "core/WinData.h"

#include "core/SlotSymbol.h"

namespace Norq {

WinData::WinData(std::vector<Weak<SlotSymbol>> symbols_, int freeSpins_, int pay_, int payMult_,
                 int freeSpinsMult_, SceneEvent winEvent_)
    : symbols(std::move(symbols_)),
      freeSpins(freeSpins_),
      pay(pay_),
      payMult(payMult_),
      freeSpinsMult(freeSpinsMult_),
      winEvent(std::move(winEvent_)) {
    // The ids are copied now, so they outlast the cells and later icon changes. A cell that is
    // already gone adds no id, which can leave fewer ids than symbols.
    for (const auto& s : symbols)
        if (SlotSymbol* sym = s.get()) symbIDs.push_back(sym->IconID);
}

std::string WinData::SymbolsToString() const {
    std::string s;
    for (const auto& w : symbols) {
        const SlotSymbol* sym = w.get();
        const auto sprite = sym ? sym->GetSprite() : nullptr;
        // A missing cell or picture still leaves a mark in the text.
        s += sprite ? sprite->name : "?";
    }
    return s;
}

std::string WinData::ToString() const {
    return SymbolsToString() + "\nPay: " + std::to_string(pay) + " ; FreeSpin: " + std::to_string(freeSpins) +
           " ; PayMult: " + std::to_string(payMult) + " ; FreeSpinsMult: " + std::to_string(freeSpinsMult);
}

}  // namespace Norq
