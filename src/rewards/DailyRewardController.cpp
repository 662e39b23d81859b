#include "rewards/DailyRewardController.h"

#include <algorithm>
#include <limits>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "progression/SlotPlayer.h"

namespace Norq {

namespace {
struct DailyRewardInstance {
    Weak<DailyRewardController> instance;
};
constexpr std::int64_t kMsPerMinute = 60'000;
}  // namespace

Weak<DailyRewardController>& DailyRewardController::InstanceSlot() {
    return Engine::Current().Service<DailyRewardInstance>().instance;
}

void DailyRewardController::Awake() {
    // A second copy must not run at all: its own start would begin a second period over the stored
    // one, and both would count the same day.
    if (DailyRewardController* live = InstanceSlot().get(); live && live != this) {
        Log::Info("daily reward: a second controller removes itself: " + gameObject()->name);
        Destroy(gameObject());
        return;
    }
    InstanceSlot() = this;
}

void DailyRewardController::OnDestroy() {
    if (InstanceSlot().Is(this)) InstanceSlot().reset();
}

void DailyRewardController::Validate() {
    hours = std::max(0, hours);
    minutes = std::clamp(minutes, 0, 59);
    // A period of nothing would end on every frame and pay a reward each time.
    if (hours == 0 && minutes == 0) minutes = 1;
    for (GameReward& r : rewards) r.coins = std::max<std::int64_t>(0, r.coins);
}

void DailyRewardController::OnValidate() {
    Validate();
}

std::int64_t DailyRewardController::PeriodMillis() const {
    return (static_cast<std::int64_t>(hours) * 60 + minutes) * kMsPerMinute;
}

int DailyRewardController::RewardIndex(int day) const {
    const int n = static_cast<int>(rewards.size());
    if (n == 0) return day;
    if (repeatingRewards) return day < 0 ? day : day % n;
    return std::min(day, n - 1);
}

const GameReward* DailyRewardController::RewardAt(int index) const {
    if (index < 0 || index >= static_cast<int>(rewards.size())) return nullptr;
    return &rewards[static_cast<std::size_t>(index)];
}

void DailyRewardController::Start() {
    if (!InstanceSlot().Is(this)) return;
    Validate();
    Log::Info("daily reward controller: " + gameObject()->name);
    isWork_ = false;
    LoadNextRewardDay();
    // A reward that became available in an earlier run and was not taken is still the player's.
    rewardDay_ = std::max(-1, SettingsStore::GetInt(rewardDayKey, -1));

    if (GlobalTimer::Exist(timerName)) {
        if (debug) Log::Info("timer exist: " + timerName);
        const std::int64_t gap = GlobalTimer::Now() - GlobalTimer::GetLastTick(timerName);
        if (gap > PeriodMillis()) {
            if (debug) Log::Info("daily reward interrupted, timespan: " + GlobalTimer::SpanText(gap));
            SettingsBatch batch;
            ResetNextRewardDay();
            StartNewTimer();
        } else {
            if (debug) Log::Info("daily reward not interrupted, timespan: " + GlobalTimer::SpanText(gap));
            StartExistingTimer();
        }
        return;
    }

    if (debug) Log::Info("timer not exist: " + timerName);
    // The first period and the first reward together: a kill in between would leave a running
    // period and no reward, and the next start would not offer it again.
    SettingsBatch batch;
    StartNewTimer();
    if (startFromZeroDayReward && rewardDay_ < 0) {
        ResetNextRewardDay();
        rewardDay_ = 0;
        StoreRewardDay();
        SetNextRewardDay(1);
    }
}

void DailyRewardController::Update() {
    if (!isWork_ || !gTimer) return;
    inTimerUpdate_ = true;
    gTimer->Update();
    inTimerUpdate_ = false;
    // The period that began inside the end of the last one takes over only now that the old timer
    // has returned from its update.
    if (nextTimer_) gTimer = std::move(nextTimer_);
}

void DailyRewardController::ApplyReward(const GameReward* reward) {
    if (rewardDay_ < 0) return;
    SlotPlayer* player = SlotPlayer::Instance();
    if (reward && !player) {
        Log::Warning("daily reward: no wallet to credit, the reward keeps waiting");
        return;
    }
    // The coins and the cleared mark land together: a kill after the take neither loses the reward
    // nor offers it again.
    SettingsBatch batch;
    rewardDay_ = -1;
    StoreRewardDay();
    if (reward) {
        if (debug) Log::Info("add coins: " + std::to_string(reward->coins));
        player->AddCoins(reward->coins);
    }
}

void DailyRewardController::StoreRewardDay() {
    if (rewardDay_ >= 0)
        SettingsStore::SetInt(rewardDayKey, rewardDay_);
    else if (SettingsStore::HasKey(rewardDayKey))
        SettingsStore::DeleteKey(rewardDayKey);
}

void DailyRewardController::LoadNextRewardDay() {
    nextRewardDay_ = std::max(0, SettingsStore::GetInt(nextRewardDayKey, 0));
}

void DailyRewardController::ResetNextRewardDay() {
    if (debug) Log::Info("reset reward day");
    nextRewardDay_ = 0;
    SettingsStore::SetInt(nextRewardDayKey, nextRewardDay_);
}

void DailyRewardController::IncNextRewardDay() {
    SetNextRewardDay(nextRewardDay_ < std::numeric_limits<int>::max() ? nextRewardDay_ + 1 : nextRewardDay_);
}

void DailyRewardController::SetNextRewardDay(int day) {
    nextRewardDay_ = rewards.empty() ? 0 : std::max(0, day);
    SettingsStore::SetInt(nextRewardDayKey, nextRewardDay_);
}

void DailyRewardController::ResetData() {
    SettingsBatch batch;
    ResetNextRewardDay();
    GlobalTimer::RemoveTimerPrefs(timerName);
    rewardDay_ = -1;
    StoreRewardDay();
}

void DailyRewardController::StartNewTimer() {
    if (debug) Log::Info("start new");
    // Hours and minutes as days, hours and minutes of their total: the timer cuts each part.
    const int total = std::max(0, hours) * 60 + std::max(0, minutes);
    auto timer = std::make_unique<GlobalTimer>(timerName, static_cast<float>(total / 1440),
                                               static_cast<float>(total % 1440 / 60),
                                               static_cast<float>(total % 60), 0.0f);
    Install(std::move(timer));
}

void DailyRewardController::StartExistingTimer() {
    Install(std::make_unique<GlobalTimer>(timerName));
}

void DailyRewardController::Install(std::unique_ptr<GlobalTimer> timer) {
    Wire(*timer);
    // What is left shows at once, not only from the first tick a second later.
    GlobalTimer::SplitSpan(std::max<std::int64_t>(0, timer->endDT - GlobalTimer::Now()), timer->rest_days,
                           timer->rest_hours, timer->rest_minutes, timer->rest_seconds);
    TickHandler(timer->rest_days, timer->rest_hours, timer->rest_minutes, timer->rest_seconds);
    if (inTimerUpdate_)
        nextTimer_ = std::move(timer);
    else
        gTimer = std::move(timer);
    isWork_ = true;
}

void DailyRewardController::Wire(GlobalTimer& timer) {
    // The timer belongs to this controller and dies with it.
    timer.TickRestDaysHourMinSecEvent.AddPermanent(
        [this](int d, int h, int m, float s) { TickHandler(d, h, m, s); });
    timer.TimePassedEvent.AddPermanent(
        [this](double planned, double real) { TimePassedHandler(planned, real); });
}

void DailyRewardController::TickHandler(int d, int h, int m, float s) {
    restDays_ = static_cast<float>(d);
    restHours_ = static_cast<float>(h);
    restMinutes_ = static_cast<float>(m);
    restSeconds_ = s;
}

void DailyRewardController::TimePassedHandler(double, double) {
    // Runs inside the timer's end batch: the ended period, the reward now waiting, the next day of
    // the row and the next period are one commit.
    if (debug) Log::Info("time passed");
    isWork_ = false;
    rewardDay_ = nextRewardDay_;
    StoreRewardDay();
    IncNextRewardDay();
    TimePassEvent();
    StartNewTimer();
}

}  // namespace Norq
