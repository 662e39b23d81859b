#pragma once
#include <memory>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "progression/SessionTimer.h"

namespace Norq {

// Drives one SessionTimer from a scene and passes its ticks on; by default one of it lives across scene
// loads and restarts itself at the end.
class SessionLocalTimer : public Component {
public:
    float seconds = 20;
    bool autoRestart = true;
    bool autoStart = true;
    bool dontDestroy = true;
    bool singleTon = true;
    bool debugTime = true;
    std::unique_ptr<SessionTimer> sT;

    Event<float> TickPassedFullSecondsEvent;
    Event<float> TickRestFullSecondsEvent;
    Event<int, int, int, float> TickPassedDaysHourMinSecEvent;
    Event<int, int, int, float> TickRestDaysHourMinSecEvent;
    Event<> TimePassedEvent;

    static SessionLocalTimer* Instance() { return InstanceSlot().get(); }

    void StartTimer() {
        if (sT) sT->Start();
    }
    void PauseTimer() {
        if (sT) sT->Pause();
    }
    void RestartTimer() {
        if (sT) sT->Restart();
    }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnValidate() override;

private:
    static Weak<SessionLocalTimer>& InstanceSlot();
    bool duplicate_ = false;
};

}  // namespace Norq
