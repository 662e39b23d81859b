#include "rewards/DailyRewardGUIController.h"

#include "platform/GameObject.h"
#include "rewards/DailyRewardController.h"
#include "ui/GuiController.h"

namespace Norq {

void DailyRewardGUIController::Start() {
    StartCoroutine(StartC());
}

Routine DailyRewardGUIController::StartC() {
    do {
        co_await WaitForEndOfFrame{};
    } while (!DailyRewardController::Instance());
    DailyRewardController* controller = DailyRewardController::Instance();
    rewards = controller->Rewards();
    rewDay = controller->RewardDay();
    if (rewDay >= 0) co_await ShowRewardPopUpC(popUpDelay);
}

void DailyRewardGUIController::ShowRewardPopUp(float delay) {
    StartCoroutine(ShowRewardPopUpC(delay));
}

Routine DailyRewardGUIController::ShowRewardPopUpC(float delay) {
    if (DailyRewardController* controller = DailyRewardController::Instance()) {
        rewards = controller->Rewards();
        rewDay = controller->RewardDay();
    }
    if (rewDay < 0) co_return;
    co_await WaitForSeconds{delay};
    // Not over another window: the player may have opened the menu, or a machine is loading and the
    // scene is about to go (this routine goes with it).
    co_await WaitUntil{[] {
        GuiController* gui = GuiController::Instance();
        return gui && gui->HasNoPopUp();
    }};
    DailyRewardController* controller = DailyRewardController::Instance();
    GuiController* gui = GuiController::Instance();
    // Taken meanwhile: one window per waiting reward.
    if (!controller || controller->RewardDay() < 0 || !gui || !dailyRewardPUPrefab) co_return;
    gui->ShowPopUp(dailyRewardPUPrefab, gui->gameObject(), nullptr, nullptr);
}

}  // namespace Norq
