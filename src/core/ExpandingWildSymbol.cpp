/*
 * Scales a picture over a reel up from zero, listens to that reel's symbols, and swaps its own
 * sprite for a win object while a symbol reports a win. Awake must save the scale before Start
 * animates it. CloseAndDestroy sets closing_, which blocks new win objects, and the object is
 * destroyed when the shrink ends.
 */
#include "core/ExpandingWildSymbol.h"

#include "core/RayCaster.h"
#include "core/SlotGroupBehavior.h"
#include "core/SlotSymbol.h"
#include "platform/GameObject.h"
#include "util/SimpleTween.h"

namespace Norq {

void ExpandingWildSymbol::Awake() {
    sourceScale = transform().localScale;
    transform().localScale = Vector3::zero();
}

void ExpandingWildSymbol::Start() {
    ScaleTo(0, 1, kGrowTime, false);
    // A reel or renderer assigned before Start is kept; only an empty one is looked up.
    if (!sGB) sGB = GetComponentInParent<SlotGroupBehavior>();
    if (!sR) sR = GetComponent<SpriteRenderer>();
    wilds.clear();
    if (SlotGroupBehavior* reel = sGB.get()) {
        for (const auto& rc : reel->rayCasters) {
            SlotSymbol* cell = rc ? rc->Symbol() : nullptr;
            if (!cell) continue;
            wilds.emplace_back(cell);
            Listen(cell->WinShowEvent, [this](SlotSymbol* s) { WinShowEventHandler(s); });
            Listen(cell->WinShowCancelEvent, [this](SlotSymbol* s) { WinShowCancelEventHandler(s); });
        }
    }
}

void ExpandingWildSymbol::ScaleTo(float from, float to, float time, bool destroyAtEnd) {
    // A running scale tween is dropped first, so that two never write localScale at once; closing
    // during the growth relies on it.
    SimpleTween::Cancel(gameObject(), false);
    const Weak<ExpandingWildSymbol> self(this);
    auto* t = SimpleTween::Value(gameObject(), from, to, time)
                  ->SetEase(to > from ? EaseAnim::EaseOutBounce : EaseAnim::EaseLinear)
                  ->SetOnUpdate([self](float k) {
                      if (ExpandingWildSymbol* me = self.get())
                          me->transform().localScale = me->sourceScale * k;
                  });
    if (destroyAtEnd)
        t->AddCompleteCallBack([self] {
            if (ExpandingWildSymbol* me = self.get()) Destroy(me->gameObject());
        });
}

void ExpandingWildSymbol::CloseAndDestroy() {
    if (closing_) return;
    closing_ = true;
    DestroyWinObject();
    if (SpriteRenderer* r = sR.get()) r->SetEnabled(true);
    // Shrinks from the size reached so far: with a source scale of 2 and a current one of 1, k is
    // 0.5. A zero source scale can't be divided by and counts as full size.
    const float k = sourceScale.x != 0 ? transform().localScale.x / sourceScale.x : 1;
    ScaleTo(k, 0, kShrinkTime, true);
}

void ExpandingWildSymbol::DestroyWinObject() {
    if (GameObject* w = winObject.get()) Destroy(w);
    winObject.reset();
}

void ExpandingWildSymbol::WinShowEventHandler(SlotSymbol*) {
    if (closing_) return;
    // Several cells of the reel may report a win; dropping the previous object keeps one at a
    // time.
    DestroyWinObject();
    if (winObjectPrefab) {
        if (GameObject* w = winObjectPrefab.Instantiate(gameObject())) {
            w->transform.localPosition = Vector3::zero();
            winObject = w;
        }
    }
    if (SpriteRenderer* r = sR.get()) r->SetEnabled(false);
}

void ExpandingWildSymbol::WinShowCancelEventHandler(SlotSymbol*) {
    DestroyWinObject();
    if (SpriteRenderer* r = sR.get()) r->SetEnabled(true);
}

void ExpandingWildSymbol::OnDestroy() {
    // The cells' events are left through Listen's connections; the scale tweens go with the object.
    SimpleTween::Cancel(gameObject(), false);
}

}  // namespace Norq
