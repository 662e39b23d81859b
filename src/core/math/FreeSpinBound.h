#pragma once

namespace Norq {

struct PayoutMachine;

// How many free spins a paid spin wins on average, from below: exact for the line and scatter free
// spins themselves, with every free-spin multiplier taken as 1 (a multiplier only ever adds). At 1 or
// more the free spins never end on average, whatever the multipliers do; the loader refuses such a
// machine before any game or tool plays it.
class FreeSpinBound {
public:
    // Leaves known false (and returns 0) where the walk over the lines' symbols would take too long;
    // the exact count of the designer's exhaustive payout still catches such a machine.
    static double ExpectedAtLeast(const PayoutMachine& m, bool& known);
};

}  // namespace Norq
