/*
 * Links a window cell to the symbol resting under it, clearing the link when a spin starts and
 * looking it up again when the spin ends.
 */
#include "core/RayCaster.h"

#include "core/ReelMachine.h"
#include "core/SlotGroupBehavior.h"
#include "core/SlotSymbol.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"

namespace Norq {

void RayCaster::Start() {
    if (!controller) controller = GetComponentInParent<ReelMachine>();
    if (!sGB) sGB = GetComponentInParent<SlotGroupBehavior>();
    if (ReelMachine* slot = controller.get()) {
        // Without this, Symbol() would return the previous spin's symbol while the reels turn.
        Listen(slot->StartSpinEvent, [this] { symbol_.reset(); });
        Listen(slot->EndSpinEvent, [this] { FindSymbol(); });
    }
}

void RayCaster::SetSymbol(SlotSymbol* s) {
    symbol_ = s;
}

SlotSymbol* RayCaster::FindSymbol() {
    const Vector3 here = transform().position();
    SlotSymbol* best = nullptr;
    float bestDist = 0;
    for (Collider2D* c : Physics2D::OverlapPointAll({here.x, here.y})) {
        auto* s = c->gameObject()->GetComponent<SlotSymbol>();
        if (!s) continue;
        const float d = (c->transform().position() - here).magnitude();
        // The query ignores depth, so cells at the back of the ring can match too; the 3D distance
        // picks the front one.
        if (!best || d < bestDist) {
            best = s;
            bestDist = d;
        }
    }
    symbol_ = best;
    return best;
}

}  // namespace Norq
