#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "progression/GlobalTimer.h"
#include "rewards/GameReward.h"

namespace Norq {

// The reward for coming back: every completed period (a day by default) of a persistent timer makes
// the next reward of the list available. Missing the game for longer than a period after the timer's
// last tick breaks the row, and the list starts again from its first reward.
//
// A reward that became available waits in the store until it is taken, so closing the game (or a
// crash) between the end of a period and the take neither loses it nor pays it twice: the period's
// end and the waiting reward land in one commit, and so do the credit and the clearing of the mark.
class DailyRewardController : public Component {
public:
    int hours = 24;
    int minutes = 0;
    std::vector<GameReward> rewards;
    bool startFromZeroDayReward = false;
    // After the last reward the list starts again; otherwise the last reward repeats.
    bool repeatingRewards = true;
    // Raised whenever a period completes.
    Event<> TimePassEvent;
    std::unique_ptr<GlobalTimer> gTimer;
    std::string timerName = "dailyrewardmodern";
    std::string nextRewardDayKey = "nextrewarddaymodern";
    // The reward that is available and not yet taken (absent: none).
    std::string rewardDayKey = "rewarddaymodern";
    bool debug = false;

    // The live controller, or null.
    static DailyRewardController* Instance() { return InstanceSlot().get(); }

    float RestDays() const { return restDays_; }
    float RestHours() const { return restHours_; }
    float RestMinutes() const { return restMinutes_; }
    float RestSeconds() const { return restSeconds_; }
    bool IsWork() const { return isWork_; }
    // The reward the next completed period makes available.
    int NextRewardDay() const { return nextRewardDay_; }
    // The reward available now; -1: none.
    int RewardDay() const { return rewardDay_; }
    bool RepeatingReward() const { return repeatingRewards; }
    const std::vector<GameReward>& Rewards() const { return rewards; }

    // Where a day of the row falls in the list: with repeating rewards the list wraps, otherwise the
    // last reward stands for every later day. An empty list gives the day itself.
    int RewardIndex(int day) const;
    // The reward at that index of the list, or null.
    const GameReward* RewardAt(int index) const;

    // Takes the available reward: credits its coins and clears the waiting mark in one commit.
    // Nothing happens while no reward is available (a second take would pay twice), nor without a
    // wallet to credit (the reward goes on waiting).
    void ApplyReward(const GameReward* reward);
    void LoadNextRewardDay();
    void ResetNextRewardDay();
    void IncNextRewardDay();
    void SetNextRewardDay(int day);
    // Back to a player who has never come: the row, the period and a waiting reward go.
    void ResetData();
    void StartNewTimer();
    void StartExistingTimer();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnValidate() override;
    // The window's controller reads the reward as soon as it starts in the same frame.
    int StartOrder() const override { return -50; }

private:
    void Wire(GlobalTimer& timer);
    void Install(std::unique_ptr<GlobalTimer> timer);
    void TickHandler(int d, int h, int m, float s);
    void TimePassedHandler(double planned, double real);
    void StoreRewardDay();
    void Validate();
    std::int64_t PeriodMillis() const;

    float restDays_ = 0, restHours_ = 0, restMinutes_ = 0, restSeconds_ = 0;
    bool isWork_ = false;
    int nextRewardDay_ = 0;
    int rewardDay_ = -1;
    // A timer started while the running one raises its end waits here until that one has returned.
    bool inTimerUpdate_ = false;
    std::unique_ptr<GlobalTimer> nextTimer_;

    // The running engine's one DailyRewardController.
    static Weak<DailyRewardController>& InstanceSlot();
};

}  // namespace Norq
