#include "rewards/AchievementsGUIController.h"

#include "rewards/AchievementsController.h"

namespace Norq {

void AchievementsGUIController::Start() {
    // Hidden until the controller says otherwise: a flag left on would promise a reward.
    Refresh(false);
    StartCoroutine(StartC());
}

Routine AchievementsGUIController::StartC() {
    while (!AchievementsController::Instance()) co_await WaitForEndOfFrame{};
    AchievementsController* c = AchievementsController::Instance();
    Listen(c->HaveTargetAchievedEvent, [this](bool have) { Refresh(have); });
    Refresh(c->HaveTargetAchieved());
}

void AchievementsGUIController::Refresh(bool haveTarget) {
    if (UIImage* flag = actionFlagImage.get()) flag->SetEnabled(haveTarget);
}

}  // namespace Norq
