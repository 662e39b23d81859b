/*
 * Runs the jump as three chained tween steps on a separate clone, leaving the symbol's own
 * renderer as it is. The base class fills in the picture, sorting order and machine before it
 * calls PlayWin. The steps hold weak references, so one whose object has gone passes control on.
 * The clone destroys itself once it has shrunk away; Cancel breaks the chain and removes a clone
 * that is still there.
 */
#include "spin/WinJumpBehavior.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "spin/SlotController.h"
#include "util/SimpleTween.h"
#include "util/TweenExt.h"

namespace Norq {

void WinJumpBehavior::PlayWin() {
    SlotController* slot = Slot.get();
    if (!slot || !slot->topJumpTarget || !slot->bottomJumpTarget || !SymbolSprite) return;
    GameObject* clone = GameObject::Create("jump clone", gameObject());
    auto* r = clone->AddComponent<SpriteRenderer>();
    r->sprite = SymbolSprite;
    r->sortingLayerID = 0;
    // With a symbol order of 10 and a counter that moves to 5, the clone draws at 15.
    r->sortingOrder = SymbolSortingOrder + GetNextAddSortingOrder();
    tweenClone = clone;
    const Weak<GameObject> weak(clone);
    const Weak<GameObject> top = slot->topJumpTarget, bottom = slot->bottomJumpTarget;
    const Vector3 s = transform().localScale;

    ts_ = TweenSeq();
    ts_.Add([weak, s](std::function<void()> next) {
        GameObject* c = weak.get();
        if (!c) return next();
        if (!c->activeSelf()) c->SetActive(true);
        // The x scale drives all three axes, so 0.5 grows to 1 on each of them.
        SimpleTween::Value(c, s.x, 2 * s.x, 0.2f)
            ->SetOnUpdate([weak](float v) {
                if (GameObject* g = weak.get()) g->transform.localScale = {v, v, v};
            })
            ->AddCompleteCallBack(std::move(next));
    });
    ts_.Add([weak, top](std::function<void()> next) {
        GameObject* c = weak.get();
        GameObject* t = top.get();
        if (!c || !t) return next();
        SimpleTween::Move(c, c->transform.position(), t->transform.position(), 0.5f)
            ->SetEase(EaseAnim::EaseOutBounce)
            ->AddCompleteCallBack(std::move(next));
    });
    ts_.Add([weak, bottom](std::function<void()> next) {
        GameObject* c = weak.get();
        GameObject* b = bottom.get();
        if (!c || !b) return next();
        SimpleTween::Move(c, c->transform.position(), b->transform.position(), 0.5f)
            ->SetEase(EaseAnim::EaseInCirc)
            ->AddCompleteCallBack(std::move(next));
        // The shrinking runs beside the drop: it starts at 0.26 s and lasts 0.25 s, so the clone
        // is destroyed at about 0.51 s, just after the 0.5 s move has ended.
        TweenExt::DelayAction(c, 0.26f, [weak] {
            GameObject* g = weak.get();
            if (!g) return;
            SimpleTween::Value(g, g->transform.localScale, Vector3{}, 0.25f)
                ->SetOnUpdate([weak](Vector3 v) {
                    if (GameObject* o = weak.get()) o->transform.localScale = v;
                })
                ->AddCompleteCallBack([weak] {
                    if (GameObject* o = weak.get()) Destroy(o);
                });
        });
    });
    ts_.Start();
}

void WinJumpBehavior::Cancel() {
    // The chain is broken first, so no later step starts while the clone is being removed. If the
    // clone has already destroyed itself the weak reference is empty, and a repeated Cancel does
    // nothing more.
    ts_.Break();
    if (GameObject* c = tweenClone.get()) {
        if (Engine::Exists()) SimpleTween::Cancel(c, false);
        Destroy(c);
    }
    tweenClone.reset();
}

}  // namespace Norq
