#pragma once
#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/UIButton.h"
#include "platform/UIText.h"
#include "ui/GUIFlyer.h"

namespace Norq {

// The time gift on screen: the countdown while it runs, the gift button once a gift is ready, and
// the amount flying up from the button when it is taken.
class TimeGiftGUIController : public Component {
public:
    Weak<UIButton> giftButton;
    Weak<GameObject> timerGroup;
    Weak<UIText> timerText;
    // The flying amount: copied under this object for each gift taken.
    Weak<GUIFlyer> guiFlyerPrefab;

    void Start() override;

    // "mm:ss" of what is left; hours and days are not shown.
    void RefreshTimerText();
    void TimePassedEventHandler(bool haveGift);
    // Bound to the gift button.
    void ApplyReward();

    // The text of a countdown with that many minutes and seconds left.
    static std::string TimerText(float minutes, float seconds);

private:
    Routine StartC();
};

}  // namespace Norq
