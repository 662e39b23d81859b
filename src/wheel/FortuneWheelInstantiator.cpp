/*
 * Creates a wheel from a prefab, grows it into view, passes its spin events on and later shrinks
 * and destroys it. Create and Close each run a scale tween whose completion callback finishes the
 * work and raises the matching event. The two in-process flags keep these phases from overlapping,
 * while ForceClose cuts through either one. Callbacks hold weak references, since the wheel or
 * this component may be gone when they run.
 */
#include "wheel/FortuneWheelInstantiator.h"

#include "platform/GameObject.h"
#include "util/SimpleTween.h"
#include "wheel/WheelController.h"

namespace NorqFW {

using namespace Norq;

namespace {
void ScaleTo(GameObject* g, float s) {
    if (g) g->transform.localScale = {s, s, s};
}
}  // namespace

void FortuneWheelInstantiator::Create(bool autoStart) {
    if (!fortuneWheelPrefab || fortuneWheel_ || createInProcess_ || closeInProcess_) return;
    createInProcess_ = true;
    GameObject* g = fortuneWheelPrefab.Instantiate(gameObject());
    WheelController* wheel = g ? g->GetComponent<WheelController>() : nullptr;
    if (!wheel) {
        if (g) Destroy(g);
        createInProcess_ = false;
        return;
    }
    fortuneWheel_ = wheel;
    GameObject* root = wheel->gameObject();
    sourceScale = root->transform.localScale;
    // The prefab's own scale is saved first as the target of the growth; zero scale before
    // activation keeps the wheel from appearing at full size.
    ScaleTo(root, 0);
    root->SetActive(true);
    const Weak<FortuneWheelInstantiator> self(this);
    resultConnection_ = wheel->SpinResultEvent.Connect([self](std::int64_t coins, bool big) {
        if (self) self->ResultHandler(coins, big);
    });
    drawnConnection_ = wheel->SpinDrawnEvent.Connect([self](std::int64_t coins, bool big) {
        if (self) self->SpinDrawnEvent(coins, big);
    });
    wheel->SetBlocked(true, true);

    const Weak<GameObject> target(root);
    const Weak<WheelController> w(wheel);
    // Only the x scale is animated and ScaleTo copies it to all three axes, so a source scale of
    // (2, 1, 1) would end as (2, 2, 2).
    SimpleTweenObject* t = SimpleTween::Value(gameObject(), 0.0f, sourceScale.x, autoStart ? 0.25f : 0.5f);
    t->SetEase(ease)
        ->SetOnUpdate([target](float v) { ScaleTo(target.get(), v); })
        ->AddCompleteCallBack([self, w, autoStart] {
            FortuneWheelInstantiator* me = self.get();
            if (!me) return;
            // Cleared before CreateEvent so that a handler can already call Close, which returns
            // at once while this flag is set.
            me->createInProcess_ = false;
            if (WheelController* wheel = w.get()) {
                me->CreateEvent(wheel);
                if (!autoStart) wheel->SetBlocked(false, false);
            }
        });
    scaleTween_ = t->ID;
    // The growth takes 0.25 seconds here and this timer 0.5, so the wheel has its full size before
    // it spins. The timer belongs to the wheel's object and ends with it.
    if (autoStart) {
        // Half a second after the wheel began to grow, it spins by itself, and stays blocked after.
        SimpleTween::Value(root, 0.0f, 1.0f, 0.5f)->AddCompleteCallBack([w] {
            if (WheelController* wheel = w.get())
                wheel->StartSpin([w] {
                    if (WheelController* again = w.get()) again->SetBlocked(true, true);
                });
        });
    }
}

void FortuneWheelInstantiator::ResultHandler(std::int64_t coins, bool bigWin) {
    SpinResultEvent(coins, bigWin);
    // Handlers of the event have just run and may have destroyed this component, hence the check
    // before Close.
    if (autoClose && IsAlive()) Close(autoCloseTime, nullptr);
}

void FortuneWheelInstantiator::Detach() {
    resultConnection_.Reset();
    drawnConnection_.Reset();
}

void FortuneWheelInstantiator::Close(float delay, std::function<void()> completeCallBack) {
    // A call refused here drops its completeCallBack without running it; with no wheel present,
    // the callback runs at once instead.
    if (closeInProcess_ || createInProcess_) return;
    WheelController* wheel = fortuneWheel_.get();
    if (!wheel) {
        if (completeCallBack) completeCallBack();
        return;
    }
    closeInProcess_ = true;
    wheel->SetBlocked(true, true);
    // The prize of a spin that is still turning was settled at its draw; only its show is given up.
    resultConnection_.Reset();
    GameObject* root = wheel->gameObject();
    const Weak<GameObject> target(root);
    const Weak<FortuneWheelInstantiator> self(this);
    // Shrinking starts from the current scale, and the wheel stays blocked through the delay as
    // well.
    const float from = root->transform.localScale.x;
    SimpleTweenObject* t = SimpleTween::Value(gameObject(), from, 0.0f, 0.25f);
    t->SetDelay(delay)
        ->SetOnUpdate([target](float v) { ScaleTo(target.get(), v); })
        ->AddCompleteCallBack([self, target, completeCallBack] {
            if (GameObject* g = target.get()) Destroy(g);
            FortuneWheelInstantiator* me = self.get();
            if (!me) return;
            me->Detach();
            // The reference and the flag are reset before CloseEvent and the callback, so either
            // may call Create for a new wheel.
            me->fortuneWheel_.reset();
            me->closeInProcess_ = false;
            me->CloseEvent();
            if (completeCallBack) completeCallBack();
        });
    scaleTween_ = t->ID;
}

void FortuneWheelInstantiator::ForceClose() {
    WheelController* wheel = fortuneWheel_.get();
    // Cancelled without completion, so the callback given to a pending Close never runs; the steps
    // below do its cleanup instead.
    if (scaleTween_ != 0) SimpleTween::Cancel(scaleTween_, false);
    scaleTween_ = 0;
    createInProcess_ = false;
    const bool hadWheel = wheel != nullptr;
    if (wheel) Destroy(wheel->gameObject());
    Detach();
    fortuneWheel_.reset();
    closeInProcess_ = false;
    // Raised only if a wheel existed, and last, when the state already allows another Create.
    if (hadWheel) CloseEvent();
}

void FortuneWheelInstantiator::OnDestroy() { Detach(); }

}  // namespace NorqFW
