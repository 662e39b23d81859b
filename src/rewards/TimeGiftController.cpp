#include "rewards/TimeGiftController.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "progression/SlotPlayer.h"

namespace Norq {

namespace {
struct TimeGiftInstance {
    Weak<TimeGiftController> instance;
};

std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}
}  // namespace

Weak<TimeGiftController>& TimeGiftController::InstanceSlot() {
    return Engine::Current().Service<TimeGiftInstance>().instance;
}

void TimeGiftController::Awake() {
    if (TimeGiftController* live = InstanceSlot().get(); live && live != this) {
        Destroy(gameObject());
        return;
    }
    InstanceSlot() = this;
}

void TimeGiftController::OnDestroy() {
    if (InstanceSlot().Is(this)) InstanceSlot().reset();
}

void TimeGiftController::OnValidate() {
    giftTime = std::max(0, giftTime);
    minCoins = std::max<std::int64_t>(0, minCoins);
    maxCoins = std::max(minCoins, maxCoins);
}

void TimeGiftController::Start() {
    if (!InstanceSlot().Is(this)) return;
    OnValidate();
    // A gift that was ready when the game closed is still there; it needs no countdown.
    haveGift_ = SettingsStore::GetInt(haveGiftKey, 0) == 1;
    if (haveGift_ || isWork_) return;
    if (countGlobalTime && GlobalTimer::Exist(giftTimerName))
        StartExistingTimer();
    else
        StartNewTimer();
}

void TimeGiftController::Update() {
    if (!isWork_ || !gTimer) return;
    inTimerUpdate_ = true;
    gTimer->Update();
    inTimerUpdate_ = false;
    if (nextTimer_) gTimer = std::move(nextTimer_);
}

void TimeGiftController::StartNewTimer() {
    if (debug) Log::Info("start new");
    // Minutes as days, hours and minutes: the timer cuts each part, so 90 minutes is 1 h 30 min.
    const int total = std::max(0, giftTime);
    Install(std::make_unique<GlobalTimer>(giftTimerName, static_cast<float>(total / 1440),
                                          static_cast<float>(total % 1440 / 60),
                                          static_cast<float>(total % 60), 0.0f));
}

void TimeGiftController::StartExistingTimer() {
    Install(std::make_unique<GlobalTimer>(giftTimerName));
}

void TimeGiftController::Install(std::unique_ptr<GlobalTimer> timer) {
    // The timer belongs to this controller and dies with it.
    timer->TickRestDaysHourMinSecEvent.AddPermanent(
        [this](int d, int h, int m, float s) { TickHandler(d, h, m, s); });
    timer->TimePassedEvent.AddPermanent(
        [this](double planned, double real) { TimePassedHandler(planned, real); });
    int d = 0, h = 0, m = 0;
    float s = 0;
    GlobalTimer::SplitSpan(std::max<std::int64_t>(0, timer->endDT - GlobalTimer::Now()), d, h, m, s);
    if (inTimerUpdate_)
        nextTimer_ = std::move(timer);
    else
        gTimer = std::move(timer);
    isWork_ = true;
    // The countdown shows its length at once, not only from its first tick a second later.
    TickHandler(d, h, m, s);
}

void TimeGiftController::TickHandler(int d, int h, int m, float s) {
    restDays_ = static_cast<float>(d);
    restHours_ = static_cast<float>(h);
    restMinutes_ = static_cast<float>(m);
    restSeconds_ = s;
    TickRestDaysHourMinSecEvent(d, h, m, s);
}

void TimeGiftController::TimePassedHandler(double planned, double real) {
    // Inside the timer's end batch: the ended countdown and the ready gift are one commit.
    haveGift_ = true;
    StoreHaveGift();
    Log::Info("Time Passed event : " + Number(planned) + " : " + Number(real));
    RaiseGiftEvent(true);
}

void TimeGiftController::StoreHaveGift() {
    if (haveGift_)
        SettingsStore::SetInt(haveGiftKey, 1);
    else if (SettingsStore::HasKey(haveGiftKey))
        SettingsStore::DeleteKey(haveGiftKey);
}

void TimeGiftController::Restart() {
    SettingsBatch batch;
    if (haveGift_) {
        haveGift_ = false;
        StoreHaveGift();
        RaiseGiftEvent(false);
    }
    StartNewTimer();
}

std::int64_t TimeGiftController::DrawCoins() const {
    const std::int64_t lo = minCoins, hi = std::max(minCoins, maxCoins);
    if (hi <= lo) return lo;
    constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();
    if (hi <= kIntMax) return Random::Range(static_cast<int>(lo), static_cast<int>(hi));
    // Beyond the generator's integer range: an unbiased draw from the raw stream.
    const std::uint64_t span = static_cast<std::uint64_t>(hi - lo);
    const std::uint64_t limit =
        std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % span;
    std::uint64_t r = Random::NextU64();
    while (r >= limit) r = Random::NextU64();
    return lo + static_cast<std::int64_t>(r % span);
}

bool TimeGiftController::ApplyReward(std::int64_t& coins) {
    coins = 0;
    if (!haveGift_) return false;
    OnValidate();
    coins = DrawCoins();
    // The coins, the cleared gift and the next countdown land together: a kill right after the
    // press neither loses the gift nor pays it again.
    SettingsBatch batch;
    if (SlotPlayer* player = SlotPlayer::Instance()) player->AddCoins(coins);
    Restart();
    return true;
}

}  // namespace Norq
