#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Template.h"
#include "platform/UIButton.h"
#include "platform/UIText.h"

namespace Norq {

class Achievement;

// One achievement's line in the achievements window: its count towards the target, the reward while
// the goal is open, and the get button once it is reached.
class AchievementsLine : public Component {
public:
    Weak<UIText> countText;
    Weak<UIText> rewardCountText;
    Weak<GameObject> rewardGroup;
    Weak<UIButton> getButton;
    Weak<Achievement> achievement;

    // A copy of the template under parent bound to the achievement; null without either.
    static AchievementsLine* CreateInstance(const Template& prefab, GameObject* parent,
                                            Achievement* achievement);

    void RefreshCount(int current, int target);
    void RefreshRewardGroup();
    void GetButton_Click();

    void Start() override;
};

}  // namespace Norq
