#pragma once
#include <string>
#include <vector>

#include "core/SlotIcon.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"

namespace Norq {

class SlotGroupBehavior;

// The machine as its reels, cells and lines see it: the symbols, the reels in order, the win
// templates and the start and end of every spin. The machine component with its spin cycle sits
// above the reels and derives from this, so the reels never depend on the spin cycle.
class ReelMachine : public Component {
public:
    std::vector<SlotIconPtr> slotIcons;
    std::vector<WinSymbolPrefab> winSymbolBehaviors;
    // The reels, left to right.
    std::vector<Weak<SlotGroupBehavior>> slotGroupsBeh;

    Event<> StartSpinEvent;
    Event<> EndSpinEvent;

    int ReelsCount() const { return static_cast<int>(slotGroupsBeh.size()); }
    SlotGroupBehavior* Reel(int i) const;

    const WinSymbolPrefab* GetWinPrefab(const std::string& tag) const {
        return SlotIcon::FindWinPrefab(winSymbolBehaviors, tag);
    }
};

}  // namespace Norq
