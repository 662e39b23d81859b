#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"

namespace Norq {

class SlotSymbol;

// SEAM: the part of a progressive jackpot that the controls and the spin cycle use. The full jackpot
// (growth, storage, the window test over the symbol cells, its win animation and window) replaces
// this class under the same name and keeps these members.
class JackPot : public Component {
public:
    std::string jpName;
    std::int64_t startAmount = 0;

    // (new amount)
    Event<std::int64_t> ChangeEvent;

    std::int64_t Amount() const { return amount_; }
    const std::string& JpName() const { return jpName; }
    void SetCount(std::int64_t count) {
        const std::int64_t value = std::max(startAmount, count);
        if (value == amount_) return;
        amount_ = value;
        ChangeEvent(amount_);
    }
    void Add(std::int64_t count) { SetCount(amount_ + count); }
    void ResetAmount() { SetCount(startAmount); }

    // The win test over the window; sets WinSymbols. The seam never wins by itself.
    virtual void SearchWin() {}
    bool HaveWin() const { return haveWin_; }
    const std::vector<Weak<SlotSymbol>>& WinSymbols() const { return winSymbols_; }
    void ResetWin() {
        haveWin_ = false;
        winSymbols_.clear();
    }
    virtual void WinShow() {}
    virtual void WinCancel() {}
    virtual void WinSymbolsPlayCancel() {}
    virtual void ShowWinSymbolsParticles(bool activate) { (void)activate; }

    void Start() override { amount_ = std::max(amount_, startAmount); }

protected:
    void SetWin(std::vector<Weak<SlotSymbol>> symbols) {
        winSymbols_ = std::move(symbols);
        haveWin_ = true;
    }

private:
    std::int64_t amount_ = 0;
    bool haveWin_ = false;
    std::vector<Weak<SlotSymbol>> winSymbols_;
};

}  // namespace Norq
