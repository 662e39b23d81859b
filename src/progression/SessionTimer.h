#pragma once
#include "platform/Event.h"

namespace Norq {

// A countdown on game time that lives only for the run. Its owner feeds it the game time every frame;
// time spent paused is not counted.
class SessionTimer {
public:
    Event<float> TickPassedFullSecondsEvent;
    Event<float> TickRestFullSecondsEvent;
    Event<int, int, int, float> TickPassedDaysHourMinSecEvent;
    Event<int, int, int, float> TickRestDaysHourMinSecEvent;
    Event<> TimePassedEvent;

    float lastTime = 0;
    float passedTime = 0;
    float passedTimeOld = 0;
    bool pause = true;
    bool firstUpdate = true;
    int days = 0, hours = 0, minutes = 0;
    float seconds = 0;
    int rest_days = 0, rest_hours = 0, rest_minutes = 0;
    float rest_seconds = 0;
    float rest = 0;
    float restTime = 0;

    explicit SessionTimer(float initTime);

    float InitTime() const { return initTime_; }
    bool IsTimePassed() const { return passedTime >= initTime_; }

    void Start();
    void Pause() { pause = true; }
    void Restart();
    void Update(float time);
    void AddTimeSpan(float secondsToAdd);
    void GetPassedTime(int& d, int& h, int& m, float& s) const;
    void GetRestTime(int& d, int& h, int& m, float& s) const;

private:
    void Calculate();
    void RaiseTicks();

    float initTime_ = 0;
};

}  // namespace Norq
