/*
 * Rebuilds the window's lines from the controller's achievements before the base class refreshes
 * the window.
 */
#include "rewards/AchievementsPU.h"

#include "rewards/AchievementsController.h"

namespace Norq {

void AchievementsPU::RefreshWindow() {
    CreateAchievementsTab();
    PopUpsController::RefreshWindow();
}

void AchievementsPU::CreateAchievementsTab() {
    GameObject* parent = LinesParent.get();
    if (parent)
        for (AchievementsLine* old : parent->GetComponentsInChildren<AchievementsLine>(true))
            Destroy(old->gameObject());
    // Cleared before the controller is looked up, so without one the list is left empty.
    achievementsLines.clear();
    AchievementsController* controller = AchievementsController::Instance();
    if (!controller) return;
    for (const Weak<Achievement>& a : controller->achievements) {
        Achievement* ach = a.get();
        if (!ach) continue;
        if (GameObject* line = ach->CreateGuiLine(parent))
            achievementsLines.emplace_back(line->GetComponent<AchievementsLine>());
    }
    // Only lines really made count: with a minimum of 4, three leave the hint off and four show
    // it.
    if (GameObject* flag = scrollFlag.get())
        flag->SetActive(static_cast<int>(achievementsLines.size()) >= minItemsCountToShowFlag);
}

}  // namespace Norq
