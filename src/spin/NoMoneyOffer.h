#pragma once
#include <cstdint>
#include <functional>

#include "platform/Component.h"
#include "platform/Object.h"

namespace Norq {

class SlotControls;

// What a machine offers a player whose balance does not cover the bet. The machine's spin cycle
// asks the scene's offer, which the game's content fills in; without one it shows the plain notice.
class NoMoneyOffer : public Component {
public:
    // Shows the offer for these controls.
    std::function<void(SlotControls&)> showOffer;

    static NoMoneyOffer* Instance() { return InstanceSlot().get(); }
    // True when an offer was shown.
    static bool Show(SlotControls& controls);

    // The highest total bet of at most balance coins: lines from 1 to maxLines, bet per line from 1 to
    // maxLineBet, times holdMultiplier. Among equal totals the one with more lines wins. False when
    // even one line at the smallest bet costs more than the balance.
    static bool FindCoveredBet(std::int64_t balance, int maxLines, int maxLineBet, int holdMultiplier,
                               int& lines, int& lineBet);
    // Sets the machine's controls to that bet (so its panel follows); false when none is covered.
    static bool LowerBetToBalance(SlotControls& controls);
    static bool CanLowerBet(const SlotControls& controls);

    void Awake() override;
    void OnDestroy() override;

private:
    static Weak<NoMoneyOffer>& InstanceSlot();
};

}  // namespace Norq
