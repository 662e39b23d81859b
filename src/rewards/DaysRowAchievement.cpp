/*
 * Turns completed timer periods into the achievement's count. Load decides from the time since the
 * timer's last tick whether the row goes on or starts over. Update drives the timer, and each end
 * adds one to the count and starts the next period until targetCount is reached. Attach must
 * follow the creation of a timer, as it forwards the ticks and sets isWork_.
 */
#include "rewards/DaysRowAchievement.h"

#include <algorithm>

#include "platform/Log.h"

namespace Norq {

void DaysRowAchievement::OnValidate() {
    Achievement::OnValidate();
    hours = std::max(0, hours);
    minutes = std::clamp(minutes, 0, 59);
    // A period of no length would count a day every frame.
    if (hours == 0 && minutes == 0) minutes = 1;
}

std::int64_t DaysRowAchievement::PeriodMs() const {
    // Widened before multiplying: in 32 bits the product would overflow from 597 hours on. 24
    // hours give 86,400,000.
    return (static_cast<std::int64_t>(hours) * 60 + minutes) * 60 * 1000;
}

void DaysRowAchievement::Load() {
    LoadRewardReceived();
    LoadCurrentCount();
    isWork_ = false;
    if (CurrentCount() < targetCount) {
        if (GlobalTimer::Exist(timerName)) {
            const std::int64_t gap = GlobalTimer::Now() - GlobalTimer::GetLastTick(timerName);
            // A gap of exactly one period still keeps the row: with a period of 24 hours, 24 goes
            // on and anything longer resets the count.
            if (gap > PeriodMs()) {
                Log::Info(GetUniqueName() + " interrupted, timespan: " + GlobalTimer::SpanText(gap));
                ResetCurrentCount();
                StartNewTimer();
            } else {
                Log::Info(GetUniqueName() + " not interrupted, timespan: " + GlobalTimer::SpanText(gap));
                ContinueTimer();
            }
        } else {
            Log::Info(GetUniqueName() + "timer not exist: " + timerName);
            StartNewTimer();
        }
    }
    AddRewardHandler();
}

void DaysRowAchievement::StartNewTimer() {
    if (dLog) Log::Info("start new");
    // Hours beyond a day are passed on as days: the timer cuts hours to one day.
    const std::int64_t totalMinutes = static_cast<std::int64_t>(hours) * 60 + minutes;
    // 49 hours and 30 minutes are 2970 minutes, passed on as 2 days, 1 hour and 30 minutes.
    const auto d = static_cast<float>(totalMinutes / (24 * 60));
    const auto h = static_cast<float>(totalMinutes / 60 % 24);
    const auto m = static_cast<float>(totalMinutes % 60);
    // The old timer may be the one whose end is being raised: keep it until its Update returns.
    retired_ = std::move(gTimer);
    gTimer = std::make_unique<GlobalTimer>(timerName, d, h, m, 0.0f);
    Attach();
}

void DaysRowAchievement::ContinueTimer() {
    gTimer = std::make_unique<GlobalTimer>(timerName);
    Attach();
}

void DaysRowAchievement::Attach() {
    GlobalTimer* t = gTimer.get();
    t->TickRestDaysHourMinSecEvent.AddPermanent([this](int d, int h, int m, float s) {
        restDays_ = static_cast<float>(d);
        restHours_ = static_cast<float>(h);
        restMinutes_ = static_cast<float>(m);
        restSeconds_ = s;
        TickRestDaysHourMinSecEvent(d, h, m, s);
    });
    t->TimePassedEvent.AddPermanent([this](double, double) { TimePassed(); });
    isWork_ = true;
}

void DaysRowAchievement::TimePassed() {
    if (dLog) Log::Info(GetUniqueName() + " time passed");
    isWork_ = false;
    // Counted before the event, so its listeners run after the new day is in; at the target no
    // timer follows and isWork_ stays false, which stops Update.
    IncCurrentCount();
    TimePassEvent();
    if (CurrentCount() < targetCount) StartNewTimer();
}

void DaysRowAchievement::Update() {
    if (!isWork_ || !gTimer) return;
    gTimer->Update();
    retired_.reset();
}

}  // namespace Norq
