/*
 * Fades the alpha of the object's own renderer down and up through a chain of tweens. PlayWin
 * builds and starts the chain with the sorting data the base class has read, and Cancel stops it.
 */
#include "spin/WinSpriteBlinkBehavior.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "util/SimpleTween.h"

namespace Norq {

void WinSpriteBlinkBehavior::PlayWin() {
    SpriteRenderer* r = GetComponent<SpriteRenderer>();
    if (!r) return;
    if (!r->sprite) r->sprite = SymbolSprite;
    r->sortingOrder = SymbolSortingOrder + GetNextAddSortingOrder();
    r->sortingLayerID = SymbolSortingLayerID;
    const Weak<SpriteRenderer> weak(r);
    GameObject* g = gameObject();
    auto fade = [g, weak](float from, float to) {
        return [g, weak, from, to](std::function<void()> next) {
            SimpleTween::Value(g, from, to, 0.25f)
                ->SetEase(EaseAnim::EaseInSine)
                ->SetOnUpdate([weak](float a) {
                    if (SpriteRenderer* s = weak.get()) s->color.a = a;
                })
                ->AddCompleteCallBack(std::move(next));
        };
    };
    ts_ = TweenSeq();
    // A count of 0 or less still gives one blink. A count of 3 gives six fades, 1.5 s in all, and
    // the last one ends at full alpha.
    for (int i = 0, n = std::max(1, count); i < n; ++i) {
        ts_.Add(fade(1, 0));
        ts_.Add(fade(0, 1));
    }
    ts_.Start();
}

void WinSpriteBlinkBehavior::Cancel() {
    // Broken before the running tween is cancelled, so no further fade can follow it.
    ts_.Break();
    if (Engine::Exists() && gameObject()) SimpleTween::Cancel(gameObject(), false);
}

}  // namespace Norq
