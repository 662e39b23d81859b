#pragma once
#include <memory>
#include <string>

#include "platform/Event.h"
#include "progression/GlobalTimer.h"
#include "rewards/Achievement.h"

namespace Norq {

// Counts the days in a row the player comes back: each period of its persistent timer that ends counts
// one day, and a gap longer than a period since the timer's last tick breaks the row. The timer goes
// on while the game is closed, so a period that ended meanwhile counts on the first frame.
class DaysRowAchievement : public Achievement {
public:
    // Raised at each completed period.
    Event<> TimePassEvent;
    // (days, hours, minutes, seconds) left in the current period, every tick
    Event<int, int, int, float> TickRestDaysHourMinSecEvent;
    int hours = 24;
    int minutes = 0;
    std::unique_ptr<GlobalTimer> gTimer;
    std::string timerName = "slot_daysrowachievement_timer";

    DaysRowAchievement() { dLog = true; }

    float RestDays() const { return restDays_; }
    float RestHours() const { return restHours_; }
    float RestMinutes() const { return restMinutes_; }
    float RestSeconds() const { return restSeconds_; }
    bool IsWork() const { return isWork_; }

    std::string GetUniqueName() const override { return "daysrow"; }
    void Load() override;
    void Update() override;
    void OnValidate() override;

private:
    // The period's length in milliseconds.
    std::int64_t PeriodMs() const;
    void StartNewTimer();
    void ContinueTimer();
    void Attach();
    void TimePassed();

    float restDays_ = 0, restHours_ = 0, restMinutes_ = 0, restSeconds_ = 0;
    bool isWork_ = false;
    std::unique_ptr<GlobalTimer> retired_;
};

}  // namespace Norq
