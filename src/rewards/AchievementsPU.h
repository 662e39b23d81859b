#pragma once
#include <vector>

#include "platform/GameObject.h"
#include "platform/Object.h"
#include "rewards/AchievementsLine.h"
#include "ui/PopUpsController.h"

namespace Norq {

// The achievements window: a line per achievement of the controller, rebuilt each time it opens.
class AchievementsPU : public PopUpsController {
public:
    Weak<GameObject> LinesParent;
    // A hint that the list scrolls; shown from minItemsCountToShowFlag lines on.
    Weak<GameObject> scrollFlag;
    int minItemsCountToShowFlag = 4;
    std::vector<Weak<AchievementsLine>> achievementsLines;

    void RefreshWindow() override;

private:
    void CreateAchievementsTab();
};

}  // namespace Norq
