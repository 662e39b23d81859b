#pragma once
#include <string>

namespace Norq {

// The result of the id-based evaluation for one line or the scatters.
struct WinDataCalc {
    int symbols = 0;
    int freeSpins = 0;
    int pay = 0;
    int payMult = 1;

    WinDataCalc() = default;
    WinDataCalc(int symbols_, int freeSpins_, int pay_, int payMult_)
        : symbols(symbols_), freeSpins(freeSpins_), pay(pay_), payMult(payMult_) {}

    std::string ToString() const {
        return "Pay: " + std::to_string(pay) + " ; FreeSpin: " + std::to_string(freeSpins) +
               " ; PayMult: " + std::to_string(payMult);
    }
};

}  // namespace Norq
