#pragma once
#include <cstdint>

#include "platform/Component.h"
#include "platform/Event.h"

namespace Norq {

// The part of the machine's controls that the paylines follow: the selected line count and its
// change. The controls with bets and spin options sit above the lines and derive from this.
class LineControls : public Component {
public:
    // (new count, whether the new line burns in)
    Event<std::int32_t, bool> ChangeSelectedLinesEvent;

    // Below 1 becomes 1, then above the number of paylines becomes that number.
    virtual void SetSelectedLinesCount(int count, bool burn) = 0;
};

}  // namespace Norq
