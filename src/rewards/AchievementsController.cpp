/*
 * Loads the listed achievements at start and boils their states down to one flag: some goal is
 * reached and its reward not yet taken. Count changes and taken rewards run the check again, and
 * the result goes out through HaveTargetAchievedEvent. The instance handle sits in an engine
 * service, so it belongs to the running engine.
 */
#include "rewards/AchievementsController.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace Norq {

namespace {
struct AchievementsControllerInstance {
    Weak<AchievementsController> instance;
};
}  // namespace

Weak<AchievementsController>& AchievementsController::InstanceSlot() {
    return Engine::Current().Service<AchievementsControllerInstance>().instance;
}

void AchievementsController::OnDestroy() {
    // A copy that is not the registered controller leaves the slot alone.
    if (InstanceSlot().Is(this)) InstanceSlot().reset();
}

void AchievementsController::Start() {
    if (!InstanceSlot())
        InstanceSlot() = this;
    else
        Destroy(gameObject());
    for (const Weak<Achievement>& a : achievements) {
        Achievement* ach = a.get();
        if (!ach) continue;
        ach->Load();
        Listen(ach->ChangeCurrentCountEvent, [this](int, int) { CheckState(); });
        Listen(ach->RewardReceivedEvent, [this](int) { CheckState(); });
    }
    // The listeners are attached after each Load, so this check is what reports the loaded states.
    CheckState();
}

void AchievementsController::CheckState() {
    haveTargetAchieved_ = false;
    for (const Weak<Achievement>& a : achievements)
        if (Achievement* ach = a.get(); ach && ach->TargetAchieved() && !ach->RewardReceived()) {
            haveTargetAchieved_ = true;
            break;
        }
    HaveTargetAchievedEvent(haveTargetAchieved_);
}

}  // namespace Norq
