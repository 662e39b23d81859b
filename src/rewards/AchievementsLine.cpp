/*
 * Makes one achievement's line and keeps it in step with that achievement. CreateInstance binds
 * the copy and fills it in at once; Start then listens to the achievement's events, so the binding
 * has to be there before Start runs. A click only asks the achievement to pay, and the line
 * changes when RewardReceivedEvent comes back.
 */
#include "rewards/AchievementsLine.h"

#include "platform/Log.h"
#include "rewards/Achievement.h"
#include "rewards/RewardText.h"
#include "util/TextExtension.h"

namespace Norq {

AchievementsLine* AchievementsLine::CreateInstance(const Template& prefab, GameObject* parent,
                                                   Achievement* achievement) {
    if (!parent || !achievement) return nullptr;
    GameObject* g = prefab.Instantiate(parent);
    if (!g) return nullptr;
    g->transform.localScale = {1, 1, 1};
    AchievementsLine* line = g->GetComponent<AchievementsLine>();
    // A copy without the component could not be bound or refreshed, so it is removed instead of
    // staying under parent.
    if (!line) {
        Log::Warning("Achievement line template without a line : " + prefab.name);
        Destroy(g);
        return nullptr;
    }
    line->achievement = achievement;
    line->RefreshCount(achievement->CurrentCount(), achievement->TargetCount());
    line->RefreshRewardGroup();
    return line;
}

void AchievementsLine::Start() {
    Achievement* a = achievement.get();
    if (!a) return;
    Listen(a->RewardReceivedEvent, [this](int) { RefreshRewardGroup(); });
    Listen(a->ChangeCurrentCountEvent, [this](int current, int target) { RefreshCount(current, target); });
    Listen(a->ResetReceivedEvent, [this] { RefreshRewardGroup(); });
}

void AchievementsLine::RefreshCount(int current, int target) {
    TextExtension::SetText(countText.get(), RewardText::Grouped(current) + "/" + RewardText::Grouped(target));
    // A new count can cross the target: going from 9/10 to 10/10 swaps the reward group for the
    // get button.
    RefreshRewardGroup();
}

void AchievementsLine::RefreshRewardGroup() {
    Achievement* a = achievement.get();
    if (!a) return;
    const bool reached = a->TargetAchieved(), taken = a->RewardReceived();
    // An open goal shows the reward group, a reached one the button, and a taken one neither.
    if (UIButton* b = getButton.get()) b->gameObject()->SetActive(reached && !taken);
    if (GameObject* g = rewardGroup.get()) g->SetActive(!reached && !taken);
    TextExtension::SetText(rewardCountText.get(), RewardText::Grouped(a->AchReward()));
}

void AchievementsLine::GetButton_Click() {
    Achievement* a = achievement.get();
    if (!a) return;
    if (a->RewardReceived()) {
        Log::Info("reward received");
        return;
    }
    if (a->TargetAchieved()) a->OnGetRewardEvent();
}

}  // namespace Norq
