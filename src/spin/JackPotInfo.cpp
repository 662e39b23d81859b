/*
 * Reads a jackpot's stored amount once at start, writes it into a text, then rewrites that text
 * from the change event. The event carries the new amount itself, so it replaces the old one and
 * is not added to it.
 */
#include "spin/JackPotInfo.h"

#include "platform/UIText.h"
#include "progression/GameEvents.h"
#include "spin/BalanceGUIController.h"
#include "spin/JackPot.h"

namespace Norq {

std::int64_t JackPotInfo::GetAmount() const {
    return JackPot::GetJPAmount(machineID, jpName, defaultValue);
}

void JackPotInfo::Start() {
    amount_ = GetAmount();
    Listen(GameEvents::ChangeJackpotEvent(), [this](std::string id, std::string name, std::int64_t a) {
        ChangeAmountEventHandler(id, name, a);
    });
    RefreshOutput(amount_);
}

void JackPotInfo::ChangeAmountEventHandler(const std::string& machine_id, const std::string& jp_name,
                                           std::int64_t amount) {
    // The event also announces other machines and jackpots, so both names must match.
    if (machine_id != machineID || jp_name != jpName) return;
    amount_ = amount;
    RefreshOutput(amount_);
}

void JackPotInfo::RefreshOutput(std::int64_t newAmount) {
    if (UIText* t = amountText.get())
        t->SetText(prefix + BalanceGUIController::FormatCoins(newAmount, coinsFormat));
}

}  // namespace Norq
