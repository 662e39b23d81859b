#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "rewards/GameReward.h"

namespace Norq {

// One day of the daily reward window: taken days carry their mark and fade, today's is highlighted
// with its button.
class DailyRewardLine : public Component {
public:
    Weak<UIImage> rewardReceivedImage;
    Weak<UIImage> currentRewardImage;
    Weak<UIText> dayText;
    Weak<UIButton> getButton;
    // The day's coins, when the line shows them.
    Weak<UIText> amountText;
    // Opacity in percent of a day already taken.
    int opacityReceived = 50;

    // day: this line's place in the row; rewardDay: today's place.
    void SetData(const GameReward* reward, int day, int rewardDay);
    void OnValidate() override;

    // Coins with their thousands grouped, as the balance shows them.
    static std::string GroupedCoins(std::int64_t coins);
};

}  // namespace Norq
