/*
 * Alternates between a deal period and a pause, each with its own stored timer name, so a restart
 * resumes the phase whose timer exists. Both phases go through StartTimer, which attaches the
 * handlers, announces the start and sends a first tick. When Update brings a timer to its end, the
 * passed handler raises its event and starts the other phase from within that same update, so the
 * new timer waits in nextTimer_ until the old one has returned.
 */
#include "rewards/DealSaleController.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"

namespace Norq {

namespace {
struct DealSaleInstance {
    Weak<DealSaleController> instance;
};

void ClampSpan(TimeSpanHolder& s) {
    // Days have no upper bound; the other bounds are inclusive, so 24 hours or 60 minutes may
    // stand for a full unit.
    s.days = std::max(0, s.days);
    s.hours = std::clamp(s.hours, 0, 24);
    s.minutes = std::clamp(s.minutes, 0, 60);
    s.seconds = std::clamp(s.seconds, 0, 60);
}
}  // namespace

Weak<DealSaleController>& DealSaleController::InstanceSlot() {
    return Engine::Current().Service<DealSaleInstance>().instance;
}

void DealSaleController::Awake() {
    if (DealSaleController* live = InstanceSlot().get(); live && live != this) {
        Destroy(gameObject());
        return;
    }
    InstanceSlot() = this;
}

void DealSaleController::OnDestroy() {
    // The slot is cleared only by its holder, so the end of a duplicate leaves the live controller
    // registered.
    if (InstanceSlot().Is(this)) InstanceSlot().reset();
}

void DealSaleController::OnValidate() {
    ClampSpan(workingTimeSpan);
    ClampSpan(pausedTimeSpan);
}

void DealSaleController::Start() {
    // A duplicate that Awake marked for destruction must not touch the shared timer keys, and a
    // second Start must not replace a running timer.
    if (!InstanceSlot().Is(this) || isWork_) return;
    OnValidate();
    const bool working = GlobalTimer::Exist(dealWorkingTimerName);
    const bool paused = GlobalTimer::Exist(dealPausedTimerName);
    if (working && paused) {
        // Only a damaged store holds both; neither can be trusted, so the cycle starts afresh.
        SettingsBatch batch;
        GlobalTimer::RemoveTimerPrefs(dealWorkingTimerName);
        GlobalTimer::RemoveTimerPrefs(dealPausedTimerName);
        // Still inside the batch, so the removals and the new timer's start are committed
        // together.
        StartNewWorkingTimer();
        return;
    }
    if (working)
        StartExistingWorkingTimer();
    else if (paused)
        StartExistingPausedTimer();
    else
        StartNewWorkingTimer();
}

void DealSaleController::Update() {
    if (!isWork_ || !gTimer) return;
    inTimerUpdate_ = true;
    gTimer->Update();
    inTimerUpdate_ = false;
    // The move destroys the ended timer, which must not happen while its own Update is still
    // running.
    if (nextTimer_) gTimer = std::move(nextTimer_);
}

std::unique_ptr<GlobalTimer> DealSaleController::NewTimer(const std::string& name,
                                                          const TimeSpanHolder& span) {
    return std::make_unique<GlobalTimer>(name, static_cast<float>(span.days), static_cast<float>(span.hours),
                                         static_cast<float>(span.minutes), static_cast<float>(span.seconds));
}

void DealSaleController::StartNewWorkingTimer() {
    OnValidate();
    // Set first, because StartTimer raises the start event and the first tick before it returns.
    isDealTime_ = true;
    StartTimer(NewTimer(dealWorkingTimerName, workingTimeSpan), true, true);
}

void DealSaleController::StartNewPausedTimer() {
    OnValidate();
    isDealTime_ = false;
    StartTimer(NewTimer(dealPausedTimerName, pausedTimeSpan), false, true);
}

void DealSaleController::StartExistingWorkingTimer() {
    isDealTime_ = true;
    StartTimer(std::make_unique<GlobalTimer>(dealWorkingTimerName), true, false);
}

void DealSaleController::StartExistingPausedTimer() {
    isDealTime_ = false;
    StartTimer(std::make_unique<GlobalTimer>(dealPausedTimerName), false, false);
}

void DealSaleController::StartTimer(std::unique_ptr<GlobalTimer> timer, bool working, bool isNew) {
    if (debug) Log::Info(std::string(isNew ? "start new timer: " : "start existing timer: ") + timer->name);
    // The timer belongs to this controller and dies with it.
    if (working) {
        timer->TickRestDaysHourMinSecEvent.AddPermanent(
            [this](int d, int h, int m, float s) { WorkingTick(d, h, m, s); });
        timer->TimePassedEvent.AddPermanent([this](double p, double r) { WorkingPassed(p, r); });
    } else {
        timer->TickRestDaysHourMinSecEvent.AddPermanent(
            [this](int d, int h, int m, float s) { PausedTick(d, h, m, s); });
        timer->TimePassedEvent.AddPermanent([this](double p, double r) { PausedPassed(p, r); });
    }
    int d = 0, h = 0, m = 0;
    float s = 0;
    // Worked out before timer is moved away below. A resumed period that ended 5000 ms ago gives 0
    // instead of a negative rest.
    GlobalTimer::SplitSpan(std::max<std::int64_t>(0, timer->endDT - GlobalTimer::Now()), d, h, m, s);
    if (inTimerUpdate_)
        nextTimer_ = std::move(timer);
    else
        gTimer = std::move(timer);
    if (working)
        WorkingDealStartEvent();
    else
        PausedDealStartEvent();
    // When one phase follows another, the passed handler has just cleared this; left false, Update
    // would return early and the new timer would not run.
    isWork_ = true;
    // The countdown shows the period's length at once, not only from its first tick a second later.
    if (working)
        WorkingTick(d, h, m, s);
    else
        PausedTick(d, h, m, s);
}

void DealSaleController::KeepRest(int d, int h, int m, float s) {
    restDays_ = static_cast<float>(d);
    restHours_ = static_cast<float>(h);
    restMinutes_ = static_cast<float>(m);
    restSeconds_ = s;
}

void DealSaleController::WorkingTick(int d, int h, int m, float s) {
    // Stored before the event, so the rest values already match the tick its listeners receive.
    KeepRest(d, h, m, s);
    WorkingDealTickRestDaysHourMinSecEvent(d, h, m, s);
}

void DealSaleController::PausedTick(int d, int h, int m, float s) {
    KeepRest(d, h, m, s);
    PausedDealTickRestDaysHourMinSecEvent(d, h, m, s);
}

void DealSaleController::WorkingPassed(double planned, double real) {
    // Inside the ended timer's batch: the next period's keys land in the same commit.
    if (debug) Log::Info("working deal time passed");
    isWork_ = false;
    // Raised while isDealTime_ still tells the ended phase; StartNewPausedTimer then switches it.
    WorkingDealTimePassedEvent(planned, real);
    StartNewPausedTimer();
}

void DealSaleController::PausedPassed(double planned, double real) {
    if (debug) Log::Info("stop deal time passed");
    isWork_ = false;
    PausedDealTimePassedEvent(planned, real);
    StartNewWorkingTimer();
}

void DealSaleController::ResetData() {
    isDealTime_ = true;
    // The three removals are committed together; a Start that then finds neither timer begins a
    // new working period.
    SettingsBatch batch;
    if (SettingsStore::HasKey(dealIAPsaveKey)) SettingsStore::DeleteKey(dealIAPsaveKey);
    GlobalTimer::RemoveTimerPrefs(dealWorkingTimerName);
    GlobalTimer::RemoveTimerPrefs(dealPausedTimerName);
}

}  // namespace Norq
