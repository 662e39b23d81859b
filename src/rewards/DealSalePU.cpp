/*
 * Keeps the deal window in step with the controller. RefreshWindow subscribes once and then draws
 * the present state through ShowOffer, which the later start and end events use as well. Ticks of
 * the offer rewrite the countdown text alone.
 */
#include "rewards/DealSalePU.h"

#include "platform/GameObject.h"
#include "rewards/DealSaleController.h"
#include "rewards/DealSaleGUIController.h"

namespace Norq {

void DealSalePU::RefreshWindow() {
    DealSaleController* deal = DealSaleController::Instance();
    // Repeated refreshes must not add the handlers twice. Without a controller the flag stays
    // false, so a later refresh tries again.
    if (deal && !listening_) {
        listening_ = true;
        // Listen leaves the controller's events when the window goes.
        Listen(deal->WorkingDealTickRestDaysHourMinSecEvent, [this](int d, int h, int m, float s) {
            if (dealTimeText) dealTimeText->SetText(DealSaleGUIController::FormatTime(d, h, m, s));
        });
        Listen(deal->WorkingDealTimePassedEvent, [this](double, double) { ShowOffer(false); });
        Listen(deal->PausedDealStartEvent, [this] { ShowOffer(false); });
        Listen(deal->WorkingDealStartEvent, [this] { ShowOffer(true); });
    }
    // The window opens with the deal as it stands, not only from its next tick.
    const bool on = deal && deal->IsDealTime();
    ShowOffer(on);
    // ShowOffer(true) leaves the countdown as it was, so the time left is written here.
    if (on && dealTimeText)
        dealTimeText->SetText(DealSaleGUIController::FormatTime(
            static_cast<int>(deal->RestDays()), static_cast<int>(deal->RestHours()),
            static_cast<int>(deal->RestMinutes()), deal->RestSeconds()));
    PopUpsController::RefreshWindow();
}

void DealSalePU::ShowOffer(bool on) {
    if (UIButton* b = thingBuyButton.get()) b->gameObject()->SetActive(on);
    if (UIText* t = stateText.get()) t->SetText(on ? onText : offText);
    if (!on && dealTimeText) dealTimeText->SetText(DealSaleGUIController::FormatTime(0, 0, 0, 0));
}

void DealSalePU::DealSaleStartHandler() {
    // Changes only whether the button can be pressed; a button hidden by ShowOffer(false) stays
    // hidden.
    if (UIButton* b = thingBuyButton.get()) b->interactable = true;
}

}  // namespace Norq
