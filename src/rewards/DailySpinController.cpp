/*
 * Runs the cycle between waiting for a free wheel turn and using it. The turn is a stored flag and
 * the countdown a stored timer; Start picks up whichever is there. Update drives the timer, whose
 * end stores the turn and unblocks an open wheel. The wheel's draw event then credits the prize,
 * clears the turn and starts the next countdown. The result and close events later bring the
 * credited coins into the visible balance, with unshown_ carrying the amount until then.
 */
#include "rewards/DailySpinController.h"

#include <cstdio>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "progression/SlotPlayer.h"
#include "ui/GuiController.h"
#include "wheel/FortuneWheelInstantiator.h"
#include "wheel/WheelController.h"

namespace Norq {

namespace {
struct DailySpinInstance {
    Weak<DailySpinController> instance;
};
}  // namespace

Weak<DailySpinController>& DailySpinController::InstanceSlot() {
    return Engine::Current().Service<DailySpinInstance>().instance;
}

bool DailySpinController::HaveDailySpin() const { return SettingsStore::GetInt(HaveSpinKey(), 0) == 1; }

void DailySpinController::Awake() {
    if (!InstanceSlot()) {
        InstanceSlot() = this;
        Log::Info("DailySpinController instance: " + gameObject()->name);
    } else {
        Log::Info("DailySpinController duplicate destroyed: " + gameObject()->name);
        Destroy(gameObject());
    }
}

void DailySpinController::OnDestroy() {
    ShowPendingCredit();
    // A duplicate removed by Awake also ends here and must not clear the live controller's slot.
    if (InstanceSlot().Is(this)) InstanceSlot().reset();
}

void DailySpinController::SetTimerText(const std::string& text) {
    if (TextMesh* t = timerTextMesh.get()) t->text = text;
    if (UIText* t = timerText.get()) t->text = text;
}

void DailySpinController::HookTimer() {
    // Left set from the last countdown, this flag would make Update drop the new timer after one
    // update.
    timerEnded_ = false;
    // The handlers hold a weak reference, so a tick or an end raised after the controller has gone
    // does nothing.
    const Weak<DailySpinController> self(this);
    gTimer->TickRestDaysHourMinSecEvent.AddPermanent([self](int d, int h, int m, float s) {
        if (self) self->TickHandler(d, h, m, s);
    });
    gTimer->TimePassedEvent.AddPermanent([self](double planned, double real) {
        if (self) self->TimePassedHandler(planned, real);
    });
    isWork_ = true;
}

void DailySpinController::StartNewTimer() {
    if (debug) Log::Info("start new daily spin timer");
    // Hours are cut to a day and minutes to an hour: pass the length as its days, hours and minutes.
    const std::int64_t total = static_cast<std::int64_t>(std::max(0, hours)) * 60 + std::max(0, minutes);
    // With 30 hours and 90 minutes the total is 1890, passed on as 1 day, 7 hours and 30 minutes.
    gTimer = std::make_unique<GlobalTimer>(timerName, static_cast<float>(total / 1440),
                                           static_cast<float>((total % 1440) / 60), static_cast<float>(total % 60),
                                           0.0f);
    HookTimer();
}

void DailySpinController::StartExistingTimer() {
    if (debug) Log::Info("start existing daily spin timer");
    gTimer = std::make_unique<GlobalTimer>(timerName);
    HookTimer();
}

void DailySpinController::ResetData() { GlobalTimer::RemoveTimerPrefs(timerName); }

void DailySpinController::Start() {
    SetTimerText("");
    isWork_ = false;
    if (NorqFW::FortuneWheelInstantiator* fw = fwInstantiator.get()) {
        Listen(fw->SpinDrawnEvent, [this](std::int64_t c, bool b) { DrawnHandler(c, b); });
        Listen(fw->SpinResultEvent, [this](std::int64_t c, bool b) { ResultHandler(c, b); });
        Listen(fw->CreateEvent, [this](NorqFW::WheelController* w) { OpenHandler(w); });
        Listen(fw->CloseEvent, [this] { CloseHandler(); });
    }
    if (!HaveDailySpin()) {
        if (GlobalTimer::Exist(timerName)) {
            StartExistingTimer();
        } else if (firstSpinAtOnce && !SettingsStore::HasKey(HaveSpinKey())) {
            // A draw leaves 0 under this key rather than removing it, so the gift is not repeated
            // when the countdown is missing later.
            SettingsStore::SetInt(HaveSpinKey(), 1);
        } else {
            if (debug) Log::Info("timer not exist: " + timerName);
            StartNewTimer();
        }
    }
    ChangeAvailableEvent(HaveDailySpin());
}

void DailySpinController::Update() {
    if (!isWork_ || !gTimer) return;
    gTimer->Update();
    // The timer has raised its end inside its own update; drop it only now.
    if (timerEnded_) gTimer.reset();
}

void DailySpinController::TickHandler(int d, int h, int m, float s) {
    restDays_ = static_cast<float>(d);
    restHours_ = static_cast<float>(h);
    restMinutes_ = static_cast<float>(m);
    restSeconds_ = s;
    char buf[32];
    // Seconds are cut, not rounded: 5.9 shows as 05, and 59.9 does not show as 60.
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", h, m, static_cast<int>(s));
    SetTimerText(buf);
}

void DailySpinController::TimePassedHandler(double, double) {
    isWork_ = false;
    timerEnded_ = true;
    SetTimerText("");
    // Inside the timer's own batch: its keys go and the available turn is stored in one write.
    SettingsStore::SetInt(HaveSpinKey(), 1);
    Log::Info("time passed daily spin");
    if (NorqFW::FortuneWheelInstantiator* fw = fwInstantiator.get())
        if (NorqFW::WheelController* wheel = fw->MiniGame()) {
            Log::Info("time passed daily spin - > start mini game");
            wheel->SetBlocked(false, false);
        }
    if (debug) Log::Info("daily spin timer time passed, have daily spin");
    // Raised after the turn is stored, so a listener that asks HaveDailySpin already gets true.
    TimePassEvent();
    ChangeAvailableEvent(true);
}

void DailySpinController::OpenSpinGame() {
    if (!HaveDailySpin()) return;
    if (NorqFW::FortuneWheelInstantiator* fw = fwInstantiator.get()) fw->Create(false);
}

void DailySpinController::CloseSpinGame() {
    if (NorqFW::FortuneWheelInstantiator* fw = fwInstantiator.get()) fw->Close();
}

void DailySpinController::OpenHandler(NorqFW::WheelController* wheel) {
    if (screenPrefab)
        if (GuiController* gui = GuiController::Instance()) screen = gui->ShowPopUp(screenPrefab);
    if (wheel) wheel->SetBlocked(!HaveDailySpin(), false);
}

void DailySpinController::DrawnHandler(std::int64_t coins, bool) {
    // A wheel spun without an available turn pays nothing.
    if (!HaveDailySpin()) return;
    {
        // The prize, the end of the turn and the next countdown land together or not at all.
        SettingsBatch batch;
        // A draw of 500 adds 500 to the player and to unshown_; ShowPendingCredit later shows
        // those 500 and returns unshown_ to 0, so a result followed by a close shows them once.
        if (SlotPlayer* p = SlotPlayer::Instance()) {
            p->AddUnshownCoins(coins);
            unshown_ += coins;
        }
        SettingsStore::SetInt(HaveSpinKey(), 0);
        StartNewTimer();
    }
    // Outside the batch's scope, so listeners hear of the used turn after the batch has ended.
    ChangeAvailableEvent(false);
}

void DailySpinController::ShowPendingCredit() {
    if (unshown_ <= 0) return;
    if (SlotPlayer* p = SlotPlayer::Instance()) p->ShowCredit(unshown_);
    unshown_ = 0;
}

void DailySpinController::ResultHandler(std::int64_t, bool) {
    ShowPendingCredit();
    // Asks the store again instead of just blocking: the countdown started at the draw may have
    // ended while the wheel was turning.
    if (NorqFW::FortuneWheelInstantiator* fw = fwInstantiator.get())
        if (NorqFW::WheelController* wheel = fw->MiniGame()) wheel->SetBlocked(!HaveDailySpin(), true);
}

void DailySpinController::CloseHandler() {
    // Covers a wheel closed before its result came; after a result nothing is left to show.
    ShowPendingCredit();
    if (PopUpsController* s = screen.get()) s->CloseWindow();
    screen.reset();
    if (!isWork_) SetTimerText("");
}

}  // namespace Norq
