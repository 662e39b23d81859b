#include "core/RayCaster.h"

#include <cmath>

#include "core/ReelMachine.h"
#include "core/SlotGroupBehavior.h"
#include "core/SlotSymbol.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"

namespace Norq {

namespace {
constexpr float kTwoPi = 6.28318530717958647692f;

// The cells of a reel sit at equal steps around its drum, so the cell under a window point follows
// from the point's angle in the drum's own (turning) frame. The answer is only a guess: the cell and
// its two neighbours are then checked against their shapes, as the full point query would.
SlotSymbol* FromReel(const SlotGroupBehavior& reel, Vector3 here, bool& decided) {
    decided = false;
    const GameObject* group = reel.TilesGroup.get();
    const int n = static_cast<int>(reel.slotSymbols.size());
    if (!group || n < 3 || reel.anglePerTileRad <= 0) return nullptr;
    const SlotSymbol* first = reel.slotSymbols[0].get();
    if (!first || first->gameObject()->parent() != group) return nullptr;
    const Vector3 c0 = first->transform().localPosition;
    const Vector3 p = group->transform.InverseTransformPoint(here);
    const float step = reel.anglePerTileRad;
    const float turn = std::atan2(p.y, -p.z) - std::atan2(c0.y, -c0.z);
    const float wrapped = turn - kTwoPi * std::floor(turn / kTwoPi);
    const int guess = static_cast<int>(std::lround(wrapped / step)) % n;

    SlotSymbol* best = nullptr;
    float bestDist = 0;
    for (int k = -1; k <= 1; ++k) {
        SlotSymbol* s = reel.slotSymbols[static_cast<std::size_t>((guess + k + n) % n)].get();
        if (!s) return nullptr;
        const auto* c = s->GetComponent<Collider2D>();
        if (!c || !c->IsAlive() || !c->isActiveAndEnabled()) continue;
        if (!c->OverlapPoint({here.x, here.y})) continue;
        const float d = (c->transform().position() - here).magnitude();
        if (!best || d < bestDist) {
            best = s;
            bestDist = d;
        }
    }
    decided = best != nullptr;
    return best;
}
}  // namespace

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
    if (const SlotGroupBehavior* reel = sGB.get()) {
        bool decided = false;
        SlotSymbol* s = FromReel(*reel, here, decided);
        if (decided) {
            symbol_ = s;
            return s;
        }
    }
    // Not on a drum of equal steps (or a cell was moved away): ask every shape.
    SlotSymbol* best = nullptr;
    float bestDist = 0;
    for (Collider2D* c : Physics2D::OverlapPointAll({here.x, here.y})) {
        auto* s = c->gameObject()->GetComponent<SlotSymbol>();
        if (!s) continue;
        const float d = (c->transform().position() - here).magnitude();
        if (!best || d < bestDist) {
            best = s;
            bestDist = d;
        }
    }
    symbol_ = best;
    return best;
}

}  // namespace Norq
