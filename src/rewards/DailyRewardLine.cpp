/*
 * Fills one day's line of the reward window by comparing its day with today's place: earlier days
 * show their mark and fade, today shows the highlight and the button, later days show neither and
 * stay at full opacity.
 */
#include "rewards/DailyRewardLine.h"

#include <algorithm>

#include "platform/GameObject.h"

namespace Norq {

namespace {
void Show(Component* c, bool visible) {
    if (c) c->gameObject()->SetActive(visible);
}
}  // namespace

void DailyRewardLine::OnValidate() {
    opacityReceived = std::clamp(opacityReceived, 0, 100);
}

std::string DailyRewardLine::GroupedCoins(std::int64_t coins) {
    const bool negative = coins < 0;
    // Through the unsigned magnitude: the smallest 64-bit value has no positive twin.
    std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(coins) : static_cast<std::uint64_t>(coins);
    std::string digits = std::to_string(magnitude);
    std::string out;
    // A comma goes in wherever the digits still to come form whole groups of three: for 1234567
    // that is before index 1 (six left) and index 4 (three left), giving 1,234,567.
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

void DailyRewardLine::SetData(const GameReward* reward, int day, int rewardDay) {
    OnValidate();
    const bool taken = day < rewardDay;
    const bool today = day == rewardDay;
    Show(rewardReceivedImage.get(), taken);
    Show(currentRewardImage.get(), today);
    Show(getButton.get(), today);
    if (today)
        if (UIText* t = dayText.get()) {
            t->SetText("GET!!!");
            t->SetEnabled(false);
        }
    if (UIText* t = amountText.get()) t->SetText(reward ? GroupedCoins(reward->coins) : "");

    // Percent to alpha: 50 becomes 0.5. Days not taken get 1 explicitly, so a line filled again
    // loses an earlier fade.
    const float alpha = taken ? static_cast<float>(opacityReceived) / 100.0f : 1.0f;
    for (UIImage* i : gameObject()->GetComponentsInChildren<UIImage>(true)) i->color.a = alpha;
    for (UIText* t : gameObject()->GetComponentsInChildren<UIText>(true)) t->color.a = alpha;
}

}  // namespace Norq
