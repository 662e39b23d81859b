#pragma once
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "progression/GlobalTimer.h"
#include "progression/TimeSpanHolder.h"

namespace Norq {

// The timed deal: an offer period and a pause that follow each other for ever, each on a stored
// timer, so the cycle goes on across restarts and while the game is closed. At most one of the two
// timers is stored at any moment: the end of one period and the start of the next are one commit.
class DealSaleController : public Component {
public:
    TimeSpanHolder workingTimeSpan;
    TimeSpanHolder pausedTimeSpan;
    // (days, hours, minutes, seconds left)
    Event<int, int, int, float> WorkingDealTickRestDaysHourMinSecEvent;
    Event<int, int, int, float> PausedDealTickRestDaysHourMinSecEvent;
    // (planned seconds, real seconds)
    Event<double, double> WorkingDealTimePassedEvent;
    Event<double, double> PausedDealTimePassedEvent;
    Event<> WorkingDealStartEvent;
    Event<> PausedDealStartEvent;
    bool debug = false;
    std::string dealWorkingTimerName = "dealWorking_Timer";
    std::string dealPausedTimerName = "dealPaused_Timer";
    // Only deleted by ResetData: no purchase of the deal is remembered.
    std::string dealIAPsaveKey = "dealiapkey";
    std::unique_ptr<GlobalTimer> gTimer;

    static DealSaleController* Instance() { return InstanceSlot().get(); }

    float RestDays() const { return restDays_; }
    float RestHours() const { return restHours_; }
    float RestMinutes() const { return restMinutes_; }
    float RestSeconds() const { return restSeconds_; }
    bool IsWork() const { return isWork_; }
    bool IsDealTime() const { return isDealTime_; }

    void StartNewWorkingTimer();
    void StartNewPausedTimer();
    void StartExistingWorkingTimer();
    void StartExistingPausedTimer();
    void ResetData();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnValidate() override;
    // The deal's displays wait for it; it is set up first.
    int StartOrder() const override { return -50; }

private:
    void StartTimer(std::unique_ptr<GlobalTimer> timer, bool working, bool isNew);
    void KeepRest(int d, int h, int m, float s);
    void WorkingTick(int d, int h, int m, float s);
    void PausedTick(int d, int h, int m, float s);
    void WorkingPassed(double planned, double real);
    void PausedPassed(double planned, double real);
    static std::unique_ptr<GlobalTimer> NewTimer(const std::string& name, const TimeSpanHolder& span);

    float restDays_ = 0, restHours_ = 0, restMinutes_ = 0, restSeconds_ = 0;
    bool isWork_ = false;
    bool isDealTime_ = false;
    bool inTimerUpdate_ = false;
    // A period that starts while the ended one is still stepping takes over after its step.
    std::unique_ptr<GlobalTimer> nextTimer_;

    static Weak<DealSaleController>& InstanceSlot();
};

}  // namespace Norq
