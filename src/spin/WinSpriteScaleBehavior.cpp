/*
 * Pulses the symbol's transform through tweens that are hosted on the win object. PlayWin saves
 * the symbol's scale first, and both the last step of the chain and Cancel put it back, so a pulse
 * stopped halfway does not leave the symbol enlarged.
 */
#include "spin/WinSpriteScaleBehavior.h"

#include <algorithm>

#include "core/SlotSymbol.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "util/SimpleTween.h"

namespace Norq {

void WinSpriteScaleBehavior::PlayWin() {
    SlotSymbol* s = Symbol.get();
    if (!s) return;
    localScale = s->transform().localScale;
    saved_ = true;
    const float base = localScale.x;
    const Weak<SlotSymbol> weak(s);
    GameObject* g = gameObject();
    auto grow = [g, weak](float from, float to) {
        return [g, weak, from, to](std::function<void()> next) {
            SimpleTween::Value(g, from, to, 0.15f)
                ->SetEase(EaseAnim::EaseInSine)
                ->SetOnUpdate([weak](float v) {
                    // During the pulse y follows x and z is 1; the saved vector brings back the
                    // real proportions.
                    if (SlotSymbol* sym = weak.get()) sym->transform().localScale = {v, v, 1};
                })
                ->AddCompleteCallBack(std::move(next));
        };
    };
    ts_ = TweenSeq();
    // With count 3 and a base of 1 the scale goes from 1 to 1.1 and back three times, in 0.9 s.
    for (int i = 0, n = std::max(1, count); i < n; ++i) {
        ts_.Add(grow(base, base * 1.1f));
        ts_.Add(grow(base * 1.1f, base));
    }
    const Weak<WinSpriteScaleBehavior> self(this);
    ts_.Add([self](std::function<void()> next) {
        if (self) self->RestoreScale();
        next();
    });
    ts_.Start();
}

void WinSpriteScaleBehavior::RestoreScale() {
    // Until PlayWin has saved a scale, localScale holds only its default, which must not be
    // written to the symbol.
    if (!saved_) return;
    if (SlotSymbol* s = Symbol.get()) s->transform().localScale = localScale;
}

void WinSpriteScaleBehavior::Cancel() {
    ts_.Break();
    if (Engine::Exists() && gameObject()) SimpleTween::Cancel(gameObject(), false);
    // Comes last, when the tweens are stopped and can no longer overwrite the scale.
    RestoreScale();
}

}  // namespace Norq
