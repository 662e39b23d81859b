/*
 * Writes the wallet's shown balance into a text. Start launches a coroutine that waits for the
 * player, joins its events, builds the counting tween and writes the first value. Later changes
 * run through the tween, which calls Write for its values, while loaded balances go straight to
 * Write.
 */
#include "spin/BalanceGUIController.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "progression/SlotPlayer.h"
#include "ui/GuiController.h"
#include "util/TextExtension.h"

namespace Norq {

SlotPlayer* BalanceGUIController::MPlayer() {
    return SlotPlayer::Instance();
}

GuiController* BalanceGUIController::MGui() {
    return GuiController::Instance();
}

std::string BalanceGUIController::FormatCoins(std::int64_t value, const std::string& format) {
    if (value < 1) return "0";
    // A format without any 0 still asks for one digit.
    const std::size_t minDigits = std::max<std::size_t>(1, std::count(format.begin(), format.end(), '0'));
    const bool group = format.find(',') != std::string::npos;
    std::string digits = std::to_string(value);
    // Zeros are added before grouping so that they are grouped too: 5 in the format "0,000"
    // becomes 0005, then 0,005.
    if (digits.size() < minDigits) digits.insert(0, minDigits - digits.size(), '0');
    // Works from the right, so the positions still to come stay valid: 1234567 gets a comma at
    // index 4, then at 1, giving 1,234,567.
    if (group)
        for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(i, ",");
    return digits;
}

void BalanceGUIController::Start() {
    StartCoroutine(StartC());
}

Routine BalanceGUIController::StartC() {
    while (!MPlayer()) co_await WaitForEndOfFrame{};
    SlotPlayer* player = MPlayer();
    // The balance on screen, which takes a spin's win only as its show pays it out.
    Listen(player->ChangeShownCoinsEvent, [this](std::int64_t c) { ChangeBalanceHandler(c); });
    Listen(player->LoadCoinsEvent, [this](std::int64_t c) { LoadBalanceHandler(c); });
    if (UIText* text = balanceAmountText.get()) {
        // The counter starts from the balance already on screen, so the first change does not
        // count up from 0.
        balanceTween =
            std::make_unique<TweenLongValue>(text->gameObject(), player->ShownCoins(), kMinCountTime,
                                             kMaxCountTime, true, [this](std::int64_t v) { Write(v); });
    }
    // The wallet may have loaded before the listeners joined; this picks up that balance, and
    // LoadCoinsEvent covers a later load.
    Refresh();
}

void BalanceGUIController::OnDestroy() {
    // The counter's tween calls back into this component.
    balanceTween.reset();
}

void BalanceGUIController::Write(std::int64_t value) {
    TextExtension::SetText(balanceAmountText.get(), FormatCoins(value));
}

void BalanceGUIController::Refresh() {
    if (SlotPlayer* p = MPlayer()) Write(p->ShownCoins());
}

void BalanceGUIController::ChangeBalanceHandler(std::int64_t newBalance) {
    // At 100 coins a second a rise of 200 takes 2 seconds; one of 50 is stretched to 1 second and
    // one of 5000 cut to 3. Without a tween the value is written directly.
    if (balanceTween)
        balanceTween->Tween(newBalance, kCoinsPerSecond);
    else
        Write(newBalance);
}

void BalanceGUIController::LoadBalanceHandler(std::int64_t newBalance) {
    Write(newBalance);
}

}  // namespace Norq
