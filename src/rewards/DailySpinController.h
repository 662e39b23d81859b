#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/Template.h"
#include "platform/TextMesh.h"
#include "platform/UIText.h"
#include "progression/GlobalTimer.h"
#include "ui/PopUpsController.h"

namespace NorqFW {
class FortuneWheelInstantiator;
class WheelController;
}  // namespace NorqFW

namespace Norq {

// One free turn of the fortune wheel per period. A persistent countdown shows when the next turn is
// due; when it runs out the turn becomes available (and stays so across restarts until it is used),
// the wheel opens through its instantiator and may be spun once; the prize is credited the moment the
// wheel draws it, together with the end of the available turn and the start of the next countdown.
class DailySpinController : public Component {
public:
    std::int32_t hours = 0;
    std::int32_t minutes = 1;
    Template screenPrefab;
    Weak<TextMesh> timerTextMesh;
    Weak<UIText> timerText;
    Event<> TimePassEvent;
    Weak<NorqFW::FortuneWheelInstantiator> fwInstantiator;
    std::unique_ptr<GlobalTimer> gTimer;
    Weak<PopUpsController> screen;
    std::string timerName = "dailySpinTimer";
    bool debug = false;
    // The very first start of the game (no countdown and no turn stored) gives a turn at once, so a
    // new player can try the wheel; off, the first countdown starts instead.
    bool firstSpinAtOnce = true;
    // (available) whenever a turn becomes available or is used, and once at start.
    Event<bool> ChangeAvailableEvent;

    float RestDays() const { return restDays_; }
    float RestHours() const { return restHours_; }
    float RestMinutes() const { return restMinutes_; }
    float RestSeconds() const { return restSeconds_; }
    bool IsWork() const { return isWork_; }
    static DailySpinController* Instance() { return InstanceSlot().get(); }
    // A free turn is available: stored under HaveSpinKey, so it outlives the run.
    bool HaveDailySpin() const;
    std::string HaveSpinKey() const { return timerName + "_haveDailySpin"; }

    void OpenSpinGame();
    void CloseSpinGame();
    void ResetData();
    void SetTimerText(const std::string& text);
    void StartNewTimer();
    void StartExistingTimer();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void TickHandler(int d, int h, int m, float s);
    void TimePassedHandler(double planned, double real);
    void DrawnHandler(std::int64_t coins, bool bigWin);
    void ResultHandler(std::int64_t coins, bool bigWin);
    void OpenHandler(NorqFW::WheelController* wheel);
    void CloseHandler();
    void ShowPendingCredit();
    void HookTimer();
    static Weak<DailySpinController>& InstanceSlot();

    float restDays_ = 0, restHours_ = 0, restMinutes_ = 0, restSeconds_ = 0;
    bool isWork_ = false;
    bool timerEnded_ = false;
    // Coins credited at the draw that the balance shows when the turn ends.
    std::int64_t unshown_ = 0;
};

}  // namespace Norq
