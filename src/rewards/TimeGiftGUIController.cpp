/*
 * Connects the controller's countdown and gift events to the widgets. A coroutine waits for a
 * controller, subscribes, then pushes the current state once, since events raised before that are
 * missed. The text is pulled from the controller on each tick, while the gift flag switches
 * between button and timer group.
 */
#include "rewards/TimeGiftGUIController.h"

#include <cmath>
#include <cstdio>

#include "rewards/TimeGiftController.h"

namespace Norq {

void TimeGiftGUIController::Start() {
    StartCoroutine(StartC());
}

Routine TimeGiftGUIController::StartC() {
    co_await WaitWhile{[] { return TimeGiftController::Instance() == nullptr; }};
    co_await WaitForEndOfFrame{};
    // Looked up again because the controller may have gone during the wait for the end of the
    // frame.
    TimeGiftController* controller = TimeGiftController::Instance();
    if (!controller) co_return;
    // Listen leaves both events when this display goes.
    Listen(controller->TickRestDaysHourMinSecEvent, [this](int, int, int, float) { RefreshTimerText(); });
    Listen(controller->RaiseGiftEvent, [this](bool haveGift) { TimePassedEventHandler(haveGift); });
    TimePassedEventHandler(controller->HaveGift());
    RefreshTimerText();
}

// 3 minutes and 7.9 seconds give "03:07".
std::string TimeGiftGUIController::TimerText(float minutes, float seconds) {
    // Whole seconds, cut rather than rounded: 59.6 seconds left still reads :59, never :60.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", static_cast<int>(std::floor(minutes)),
                  static_cast<int>(std::floor(seconds)));
    return buf;
}

void TimeGiftGUIController::RefreshTimerText() {
    UIText* text = timerText.get();
    TimeGiftController* controller = TimeGiftController::Instance();
    if (!text || !controller) return;
    text->SetText(TimerText(controller->RestMinutes(), controller->RestSeconds()));
}

// Exactly one of the two shows while a controller exists; without one both are hidden.
void TimeGiftGUIController::TimePassedEventHandler(bool haveGift) {
    const bool live = TimeGiftController::Instance() != nullptr;
    if (UIButton* b = giftButton.get()) b->gameObject()->SetActive(haveGift && live);
    if (GameObject* g = timerGroup.get()) g->SetActive(!haveGift && live);
}

void TimeGiftGUIController::ApplyReward() {
    TimeGiftController* controller = TimeGiftController::Instance();
    if (!controller) return;
    std::int64_t coins = 0;
    // A refused take ends here, so no amount flies up for coins that were not paid.
    if (!controller->ApplyReward(coins)) return;
    if (GUIFlyer* flyer = guiFlyerPrefab.get()) flyer->CreateFlyer(gameObject(), "+" + std::to_string(coins));
}

}  // namespace Norq
