#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "progression/GlobalTimer.h"

namespace Norq {

// A small coin present that becomes ready a fixed time after the previous one was taken. The ready
// gift is kept in the store with the countdown's end, so a gift ready at close is still there at the
// next start; the take credits the coins, clears the gift and starts the next countdown in one commit.
class TimeGiftController : public Component {
public:
    std::string giftTimerName = "gift_timer";
    // Countdown length in minutes.
    int giftTime = 20;
    // Whether a countdown stored by an earlier run goes on (time outside the game counts).
    bool countGlobalTime = false;
    // Gifts are drawn from minCoins up to, not including, maxCoins (exactly minCoins when equal).
    std::int64_t minCoins = 10;
    std::int64_t maxCoins = 20;
    std::unique_ptr<GlobalTimer> gTimer;
    bool debug = true;
    // Where a gift that is ready and not yet taken is kept (1: ready).
    std::string haveGiftKey = "gift_timer_ready";

    // (days, hours, minutes, seconds left) when a countdown starts and on each of its ticks
    Event<int, int, int, float> TickRestDaysHourMinSecEvent;
    // true when a gift becomes ready, false when a ready gift is taken
    Event<bool> RaiseGiftEvent;

    // The live controller, or null.
    static TimeGiftController* Instance() { return InstanceSlot().get(); }

    bool IsWork() const { return isWork_; }
    bool HaveGift() const { return haveGift_; }
    float RestDays() const { return restDays_; }
    float RestHours() const { return restHours_; }
    float RestMinutes() const { return restMinutes_; }
    float RestSeconds() const { return restSeconds_; }

    void StartNewTimer();
    void StartExistingTimer();
    // Clears a ready gift and starts the next countdown.
    void Restart();
    // Takes the ready gift: draws the coins, credits them (when there is a wallet) and restarts, all
    // in one commit. False, with no coins, when no gift is ready: a second press must not pay again.
    bool ApplyReward(std::int64_t& coins);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnValidate() override;
    // The header's display waits for the controller; it is set up before the display starts.
    int StartOrder() const override { return -50; }

private:
    void Install(std::unique_ptr<GlobalTimer> timer);
    void TickHandler(int d, int h, int m, float s);
    void TimePassedHandler(double planned, double real);
    void StoreHaveGift();
    std::int64_t DrawCoins() const;

    bool isWork_ = false;
    bool haveGift_ = false;
    float restDays_ = 0, restHours_ = 0, restMinutes_ = 0, restSeconds_ = 0;
    bool inTimerUpdate_ = false;
    std::unique_ptr<GlobalTimer> nextTimer_;

    // The running engine's one TimeGiftController.
    static Weak<TimeGiftController>& InstanceSlot();
};

}  // namespace Norq
