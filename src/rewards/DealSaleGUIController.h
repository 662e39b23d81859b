#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Routine.h"

namespace Norq {

// The deal as the lobby shows it: whether the offer is on, and its countdown as "hh:mm:ss".
class DealSaleGUIController : public Component {
public:
    // (offer on)
    Event<bool> SaleEvent;
    // (countdown of the offer, "00:00:00" while it is off)
    Event<std::string> TimeUpdateEvent;
    // (countdown to the next offer) while it is off: a player wants to know when it comes back.
    Event<std::string> PausedTimeUpdateEvent;

    // "{0:00}:{1:00}:{2:00}" of a time left; days count as hours so that no part is lost.
    static std::string FormatTime(int days, int hours, int minutes, float seconds);

    void Start() override;

private:
    Routine StartC();
};

}  // namespace Norq
