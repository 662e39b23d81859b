#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Template.h"

namespace Norq {

class GameObject;

// A long-running goal with a one-time coin reward. The count and the taken flag are kept in the
// store under keys made from the prefix and the kind's unique name, so every achievement of one kind
// shares them. The kinds count from the game events; the controller loads them.
class Achievement : public Component {
public:
    // Machines whose events count; empty: every machine.
    std::vector<std::string> machineIDs;
    int targetCount = 0;
    int achReward = 0;
    // The line shown for this achievement in the achievements window (an AchievementsLine at its root).
    Template achievementsLinePrefab;
    bool dLog = false;
    std::string prefix = "achievement_";

    // (current count, target) after every counting step and reset
    Event<int, int> ChangeCurrentCountEvent;
    // (reward) once, when the reward is taken
    Event<int> RewardReceivedEvent;
    Event<> ResetReceivedEvent;

    int CurrentCount() const { return currentCount_; }
    bool RewardReceived() const { return rewardReceived_; }
    // A stored count above the target counts as reached as well.
    bool TargetAchieved() const { return currentCount_ >= targetCount; }
    int AchReward() const { return achReward; }
    int TargetCount() const { return targetCount; }
    std::string SaveCountName() const { return prefix + "count_" + GetUniqueName(); }
    std::string SaveRewardReceivedName() const { return prefix + "received_" + GetUniqueName(); }

    virtual std::string GetUniqueName() const { return "achievement"; }
    // Reads the stored state and starts counting; the controller calls it once.
    virtual void Load() {}

    void IncCurrentCount();
    // Counts are added in 64 bits and kept between 0 and the target, so an amount of any size
    // (a big win's coins) neither wraps nor runs past the goal.
    void IncCurrentCount(std::int64_t count);
    void ResetCurrentCount();
    // Takes the reward when the target is reached and it was not taken yet: the taken flag and what
    // the RewardReceivedEvent handlers store (the credit) land in the store as one write.
    void OnGetRewardEvent();
    void SetRewardReceived();
    void ResetRewardReceived();
    void LoadRewardReceived();
    void LoadCurrentCount();
    // Makes this achievement's line under parent (nothing without a line template).
    GameObject* CreateGuiLine(GameObject* parent);

    void OnValidate() override;

protected:
    // Whether an event of this machine counts.
    bool Counts(const std::string& machineID) const;
    // Credits the reward to the wallet when it is taken.
    void AddRewardHandler();
    void SetCount(int value);

private:
    int currentCount_ = 0;
    bool rewardReceived_ = false;
};

}  // namespace Norq
