/*
 * Blinks a picture by running its alpha through a chain of tweens, two for each blink. Show builds
 * the chain as a TweenSeq and keeps it in tS_, which also marks that blinking is under way.
 * Completion or CancelTween empties tS_, after which Show can start again.
 */
#include "wheel/ArrowBeviour.h"

#include "util/SimpleTween.h"
#include "wheel/WheelGraphics.h"

namespace NorqFW {

using namespace Norq;

void ArrowBeviour::Show(int count, float delay) {
    if (!sR) sR = gameObject();
    if (!showArrow || tS_) return;
    GameObject* arrow = sR.get();
    SetPictureAlpha(arrow, 0);
    TweenSeq seq;
    const Weak<GameObject> target(arrow);
    const EaseAnim e = ease;
    const float fade = fadeTime, stay = stayTime;
    auto fadeTo = [target, e, fade](float from, float to, float wait) {
        return [target, e, fade, from, to, wait](std::function<void()> next) {
            GameObject* g = target.get();
            if (!g) return;
            SimpleTween::Value(g, from, to, fade)
                ->SetEase(e)
                ->SetDelay(wait)
                ->SetOnUpdate([target](float v) { SetPictureAlpha(target.get(), v); })
                ->AddCompleteCallBack(next);
        };
    };
    for (int i = 0; i < count; ++i) {
        seq.Add(fadeTo(0, 1, delay));
        seq.Add(fadeTo(1, 0, stay));
    }
    const Weak<ArrowBeviour> self(this);
    seq.OnComplete([self, target] {
        SetPictureAlpha(target.get(), 0);
        if (self) self->tS_.reset();
    });
    // Stored before Start because with count 0 the sequence completes inside Start; its callback
    // must find tS_ already set to empty it, or later calls to Show would be ignored.
    tS_ = seq;
    seq.Start();
}

void ArrowBeviour::CancelTween() {
    if (tS_) tS_->Break();
    tS_.reset();
    if (GameObject* g = sR.get()) {
        // Ends every tween that belongs to the arrow object, not just the fades, without running
        // completion callbacks.
        SimpleTween::Cancel(g, false);
        SetPictureColor(g, Color::white());
    }
}

void ArrowBeviour::OnDestroy() {
    if (tS_) tS_->Break();
    tS_.reset();
}

}  // namespace NorqFW
