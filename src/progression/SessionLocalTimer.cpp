/*
 * Runs one SessionTimer through the component callbacks. Awake claims the engine's instance slot
 * or destroys a duplicate, Start builds the timer and wires it up, Update feeds it game time, and
 * OnDestroy unhooks it. Timer events are logged when debugTime is set, then raised again through
 * the component's own events, so listeners need not touch sT. Until Start has run sT is null, and
 * StartTimer, PauseTimer and RestartTimer do nothing.
 */
#include "progression/SessionLocalTimer.h"

#include <algorithm>
#include <sstream>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace Norq {

namespace {
struct SessionLocalTimerInstance {
    Weak<SessionLocalTimer> instance;
};

std::string Num(float v) {
    std::ostringstream s;
    // Stream output drops trailing zeros: 20 prints as "20", where std::to_string would give
    // "20.000000".
    s << v;
    return s.str();
}

std::string Parts(int d, int h, int m, float s) {
    return "days: " + std::to_string(d) + " ;hours: " + std::to_string(h) + " ;minutes: " + std::to_string(m) +
           " ;seconds: " + Num(s);
}
}  // namespace

Weak<SessionLocalTimer>& SessionLocalTimer::InstanceSlot() {
    return Engine::Current().Service<SessionLocalTimerInstance>().instance;
}

void SessionLocalTimer::Awake() {
    if (InstanceSlot() && singleTon) {
        // Start and Update test this flag, so a duplicate never builds or runs a timer.
        duplicate_ = true;
        Destroy(gameObject());
        return;
    }
    // With singleTon off, the newest instance takes the slot over.
    InstanceSlot() = this;
}

// The timer is made at start rather than at creation, so it takes the configured length.
void SessionLocalTimer::Start() {
    if (duplicate_) return;
    if (dontDestroy) DontDestroyOnLoad(gameObject());
    // Clamps a negative length before the timer copies it; changing seconds later does not reach
    // the running timer.
    OnValidate();
    sT = std::make_unique<SessionTimer>(seconds);
    sT->TickPassedFullSecondsEvent.Connect(this, [this](float v) {
        if (debugTime) Log::Info("Passed full seconds: " + Num(v));
        TickPassedFullSecondsEvent(v);
    });
    sT->TickRestFullSecondsEvent.Connect(this, [this](float v) {
        if (debugTime) Log::Info("Rest seconds: " + Num(v));
        TickRestFullSecondsEvent(v);
    });
    sT->TickPassedDaysHourMinSecEvent.Connect(this, [this](int d, int h, int m, float s) {
        if (debugTime) Log::Info("Passed " + Parts(d, h, m, s));
        TickPassedDaysHourMinSecEvent(d, h, m, s);
    });
    sT->TickRestDaysHourMinSecEvent.Connect(this, [this](int d, int h, int m, float s) {
        if (debugTime) Log::Info("Rest " + Parts(d, h, m, s));
        TickRestDaysHourMinSecEvent(d, h, m, s);
    });
    sT->TimePassedEvent.Connect(this, [this] {
        if (debugTime) Log::Info("Time full passed");
        // The restart comes before listeners hear of the end, so one that calls PauseTimer keeps
        // the new round paused.
        if (autoRestart) sT->Restart();
        TimePassedEvent();
    });
    if (autoStart) sT->Start();
}

void SessionLocalTimer::Update() {
    if (duplicate_ || !sT) return;
    sT->Update(static_cast<float>(Time::time()));
}

void SessionLocalTimer::OnDestroy() {
    if (sT) {
        sT->TickPassedFullSecondsEvent.Disconnect(this);
        sT->TickRestFullSecondsEvent.Disconnect(this);
        sT->TickPassedDaysHourMinSecEvent.Disconnect(this);
        sT->TickRestDaysHourMinSecEvent.Disconnect(this);
        sT->TimePassedEvent.Disconnect(this);
    }
    // A destroyed duplicate must not clear the slot of the live instance.
    if (InstanceSlot().Is(this)) InstanceSlot().reset();
}

void SessionLocalTimer::OnValidate() { seconds = std::max(0.0f, seconds); }

}  // namespace Norq
