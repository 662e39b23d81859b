/*
 * Collects the wild symbols in the window, and the reels they sit on, each time the machine raises
 * EndSpinEvent. Start leads to OnStart only on a machine with useWild set, and OnStart subscribes
 * the two virtual handlers that variants override.
 */
#include "spin/WildFeature.h"

#include "core/RayCaster.h"
#include "core/SlotGroupBehavior.h"
#include "core/SlotSymbol.h"
#include "platform/GameObject.h"
#include "spin/SlotController.h"

namespace Norq {

void WildFeature::Start() {
    SlotController* slot = controller ? controller.get() : GetComponentInParent<SlotController>();
    if (slot && slot->useWild) InitStart();
}

void WildFeature::OnStart() {
    if (!controller) controller = GetComponentInParent<SlotController>();
    wildSymbols.clear();
    wildReels.clear();
    SlotController* slot = controller.get();
    if (!slot) return;
    Listen(slot->StartSpinEvent, [this] { StartSpinEventHandler(); });
    Listen(slot->EndSpinEvent, [this] { EndSpinEventHandler(); });
    wild_id = slot->wild_id;
    // An id outside the icon list leaves the icon null.
    wildIcon = wild_id >= 0 && wild_id < static_cast<int>(slot->slotIcons.size()) ? slot->slotIcons[wild_id]
                                                                                  : nullptr;
    started_ = true;
}

// Rebuilds both lists from scratch, so the results of the previous spin never remain.
void WildFeature::GetWildsOnReel() {
    wildSymbols.clear();
    wildReels.clear();
    SlotController* slot = controller.get();
    if (!slot) return;
    for (const auto& rw : slot->slotGroupsBeh) {
        SlotGroupBehavior* reel = rw.get();
        if (!reel) continue;
        for (const auto& rc : reel->rayCasters) {
            SlotSymbol* s = rc ? rc->Symbol() : nullptr;
            if (s && s->IconID == wild_id) wildSymbols.emplace_back(s);
        }
    }
    // Reels come from the symbols found, each listed once: wilds on reels 1, 1 and 3 give the list
    // 1, 3.
    for (const auto& w : wildSymbols) {
        SlotGroupBehavior* reel = w ? w->Reel.get() : nullptr;
        if (!reel) continue;
        bool listed = false;
        for (const auto& r : wildReels) listed = listed || r.get() == reel;
        if (!listed) wildReels.emplace_back(reel);
    }
}

}  // namespace Norq
