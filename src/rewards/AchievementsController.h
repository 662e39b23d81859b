#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "rewards/Achievement.h"

namespace Norq {

// Holds the game's achievements, loads them and tells whether a reward is waiting (the menu's flag).
class AchievementsController : public Component {
public:
    std::vector<Weak<Achievement>> achievements;
    // (whether some reached goal's reward waits) after every check
    Event<bool> HaveTargetAchievedEvent;

    // The running engine's controller, or null.
    static AchievementsController* Instance() { return InstanceSlot().get(); }

    bool HaveTargetAchieved() const { return haveTargetAchieved_; }
    void CheckState();

    void Start() override;
    void OnDestroy() override;

private:
    bool haveTargetAchieved_ = false;
    static Weak<AchievementsController>& InstanceSlot();
};

}  // namespace Norq
