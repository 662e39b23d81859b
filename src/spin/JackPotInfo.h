#pragma once
#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"

namespace Norq {

class UIText;

// Shows the amount of one machine's jackpot away from the machine (the lobby's tiles): the stored
// amount at start, then every change the game events announce for that machine and jackpot.
class JackPotInfo : public Component {
public:
    std::string jpName;
    std::string machineID;
    std::int64_t defaultValue = 0;
    Weak<UIText> amountText;
    std::string coinsFormat = "0,0";
    // Put before the amount, e.g. the jackpot's title.
    std::string prefix;

    std::int64_t Amount() const { return amount_; }
    std::int64_t GetAmount() const;
    void RefreshOutput(std::int64_t newAmount);
    void ChangeAmountEventHandler(const std::string& machine_id, const std::string& jp_name,
                                  std::int64_t amount);

    void Start() override;

private:
    std::int64_t amount_ = 0;
};

}  // namespace Norq
