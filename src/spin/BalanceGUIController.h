#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/UIText.h"
#include "util/TweenLongValue.h"

namespace Norq {

class GuiController;
class SlotPlayer;

// The coin balance on screen. Rises count up at 100 coins a second (between 1 and 3 seconds);
// drops, such as a bet, show at once.
class BalanceGUIController : public Component {
public:
    Weak<UIText> balanceAmountText;
    std::unique_ptr<TweenLongValue> balanceTween;
    // Custom number format: "0,0" is at least two digits with a group separator every three digits.
    std::string coinsFormat = "0,0";

    static constexpr float kCoinsPerSecond = 100;
    static constexpr float kMinCountTime = 1;
    static constexpr float kMaxCountTime = 3;

    static SlotPlayer* MPlayer();
    static GuiController* MGui();

    void Refresh();
    void ChangeBalanceHandler(std::int64_t newBalance);
    void LoadBalanceHandler(std::int64_t newBalance);

    // "0" for values below 1, else the value in the format: the number of 0 placeholders is the least
    // number of digits shown, and a ',' among them groups the digits in threes.
    static std::string FormatCoins(std::int64_t value, const std::string& format);
    std::string FormatCoins(std::int64_t value) const { return FormatCoins(value, coinsFormat); }

    void Start() override;
    void OnDestroy() override;

private:
    Routine StartC();
    void Write(std::int64_t value);
};

}  // namespace Norq
