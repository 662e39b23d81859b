/*
 * Turns the deal controller's timer events into finished text and an on/off flag for a display.
 * Start launches a coroutine that waits for the controller, subscribes to its events and then
 * sends the present state once. After that, ticks of the offer and of the pause go out as separate
 * countdown texts, while the offer's end and the start of either period send the flag again.
 */
#include "rewards/DealSaleGUIController.h"

#include <cmath>
#include <cstdio>

#include "rewards/DealSaleController.h"

namespace Norq {

std::string DealSaleGUIController::FormatTime(int days, int hours, int minutes, float seconds) {
    char buf[48];
    // One day, 2 hours, 5 minutes and 7 seconds give "26:05:07"; from 100 hours on the field
    // widens instead of wrapping.
    const long long h = static_cast<long long>(days) * 24 + hours;
    std::snprintf(buf, sizeof buf, "%02lld:%02d:%02d", h, minutes, static_cast<int>(std::lround(seconds)));
    return buf;
}

void DealSaleGUIController::Start() {
    StartCoroutine(StartC());
}

Routine DealSaleGUIController::StartC() {
    while (!DealSaleController::Instance()) co_await WaitForEndOfFrame{};
    DealSaleController* deal = DealSaleController::Instance();
    // The handlers copy this text, as they outlive the coroutine's locals.
    const std::string zero = FormatTime(0, 0, 0, 0);
    // Listen leaves the controller's events when this display goes.
    Listen(deal->WorkingDealTickRestDaysHourMinSecEvent,
           [this](int d, int h, int m, float s) { TimeUpdateEvent(FormatTime(d, h, m, s)); });
    Listen(deal->WorkingDealTimePassedEvent, [this, zero](double, double) {
        TimeUpdateEvent(zero);
        if (DealSaleController* c = DealSaleController::Instance()) SaleEvent(c->IsDealTime());
    });
    Listen(deal->WorkingDealStartEvent, [this] {
        if (DealSaleController* c = DealSaleController::Instance()) SaleEvent(c->IsDealTime());
    });
    Listen(deal->PausedDealStartEvent, [this, zero] {
        TimeUpdateEvent(zero);
        if (DealSaleController* c = DealSaleController::Instance()) SaleEvent(c->IsDealTime());
    });
    Listen(deal->PausedDealTickRestDaysHourMinSecEvent,
           [this](int d, int h, int m, float s) { PausedTimeUpdateEvent(FormatTime(d, h, m, s)); });
    // A period may have begun before the handlers joined, so the current flag and time left are
    // sent here without waiting for an event.
    SaleEvent(deal->IsDealTime());
    const int d = static_cast<int>(deal->RestDays()), h = static_cast<int>(deal->RestHours()),
              m = static_cast<int>(deal->RestMinutes());
    if (deal->IsDealTime())
        TimeUpdateEvent(FormatTime(d, h, m, deal->RestSeconds()));
    else
        PausedTimeUpdateEvent(FormatTime(d, h, m, deal->RestSeconds()));
}

}  // namespace Norq
