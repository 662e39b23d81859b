/*
 * Animates one chest: the pop-up, the opening and the reveal of its prize. Open runs a sequence in
 * which each step starts the next through its callback: squash, spring back, Reveal, then the
 * caller's callback. Tween callbacks hold weak handles and look the chest up on each call, since
 * it may be gone before they run.
 */
#include "rewards/ChestBehavior.h"

#include <algorithm>
#include <cmath>

#include "platform/UIButton.h"
#include "platform/UIRect.h"
#include "rewards/RewardText.h"
#include "ui/SceneObjectExtensions.h"
#include "util/SimpleTween.h"
#include "util/TweenSeq.h"

namespace Norq {

std::string ChestBehavior::FormatCoins(std::int64_t value, const std::string& format) {
    // Prizes are never negative; a negative one would be a configuration fault, shown as nothing won.
    const std::int64_t coins = std::max<std::int64_t>(0, value);
    // Only a comma in the format matters: 12500 is grouped by thousands with "0,0" and shown as
    // plain digits with "0".
    return format.find(',') != std::string::npos ? RewardText::Grouped(coins) : std::to_string(coins);
}

void ChestBehavior::Start() {
    if (UIButton* b = GetComponent<UIButton>()) Listen(b->onClick, [this] { Click(); });
}

void ChestBehavior::SetScale(Vector3 scale) {
    if (GetComponent<UIRect>()) transform().localScale = scale;
}

void ChestBehavior::ScaleOut(std::function<void()> completeCallBack, float delay) {
    // Set right away, otherwise the chest could show at its old size until the delay is over.
    SetScale({0, 0, 0});
    const Weak<ChestBehavior> self(this);
    SimpleTween::Value(gameObject(), Vector3{0, 0, 0}, Vector3{1, 1, 1}, 0.5f)
        ->SetDelay(delay)
        ->SetEase(EaseAnim::EaseOutBounce)
        ->SetOnUpdate([self](Vector3 v) {
            if (ChestBehavior* c = self.get()) c->SetScale(v);
        })
        ->AddCompleteCallBack(std::move(completeCallBack));
}

void ChestBehavior::Click() {
    Open(nullptr);
}

void ChestBehavior::Open(std::function<void()> completeCallBack) {
    // A chest opens once: a second tap would start a second glow and fountain.
    if (opened_) return;
    // Set before the first tween, so IsOpened is already true during the 0.35 seconds of squash
    // and spring, ahead of the reveal.
    opened_ = true;
    SetScale({0, 0, 0});
    const Weak<ChestBehavior> self(this);
    GameObject* g = gameObject();
    // The next step is the tween's completion callback, so the sequence moves on only when the
    // scaling has ended.
    auto scaleTo = [self, g](Vector3 from, Vector3 to, float time, EaseAnim ease,
                             std::function<void()> next) {
        SimpleTween::Value(g, from, to, time)
            ->SetEase(ease)
            ->SetOnUpdate([self](Vector3 v) {
                if (ChestBehavior* c = self.get()) c->SetScale(v);
            })
            ->AddCompleteCallBack(std::move(next));
    };
    TweenSeq seq;
    seq.Add([scaleTo](std::function<void()> next) {
        scaleTo({1, 1, 1}, {1.5f, 0.5f, 1}, 0.1f, EaseAnim::EaseLinear, std::move(next));
    });
    seq.Add([self, g, scaleTo](std::function<void()> next) {
        ChestBehavior* c = self.get();
        // Without a chest next is not called: the sequence stops here, and neither the reveal nor
        // the caller's callback runs.
        if (!c) return;
        // The drop runs beside the spring back and has no completion callback; the 0.25 second
        // scaling alone decides when the next step begins.
        if (c->move) {
            // Each step lowers the chest by the tween's current value, so the drops add up.
            SimpleTween::Value(g, 0.0f, 5.0f, 0.15f)->SetOnUpdate([self](float v) {
                ChestBehavior* chest = self.get();
                if (!chest) return;
                if (UIRect* r = chest->GetComponent<UIRect>()) {
                    Vector2 p = r->anchoredPosition();
                    p.y -= v;
                    r->SetAnchoredPosition(p);
                }
            });
        }
        scaleTo({1.55f, 0.5f, 1}, {1, 1, 1}, 0.25f, EaseAnim::EaseOutBounce, std::move(next));
    });
    // Reveal only starts the glow and the fountain, so the caller's callback follows at once and
    // does not wait for them to finish.
    seq.Add([self](std::function<void()> next) {
        if (ChestBehavior* c = self.get()) c->Reveal();
        next();
    });
    seq.Add([cb = std::move(completeCallBack)](std::function<void()> next) {
        if (cb) cb();
        next();
    });
    seq.Start();
}

void ChestBehavior::Reveal() {
    UIImage* image = GetComponent<UIImage>();
    if (openedChest && image) image->sprite = openedChest;
    if (UIImage* light = chestLight.get()) {
        light->gameObject()->SetActive(true);
        const Weak<UIImage> glow(light);
        // The cosine of the angle is the glow's alpha: about 0.71 at both ends and 1 in the
        // middle. Equal ends let the cycle repeat without a jump in brightness.
        SimpleTween::Value(gameObject(), -SimpleTween::PI / 4, SimpleTween::PI / 4, 1.0f)
            ->SetCycled()
            ->SetOnUpdate([glow](float v) {
                if (UIImage* l = glow.get()) l->color = Color{1, 1, 1, std::cos(v)};
            });
    }
    if (CoinProcAnim* fountain = coinsFountain_.get()) {
        // The fountain is placed before it jumps, with the spot converted into its parent's space
        // because localPosition is relative to that parent. Without a spot it plays where it
        // stands.
        if (GameObject* at = coinsFountainPosition.get())
            fountain->gameObject()->transform.localPosition =
                SceneObjectExtensions::PositionIn(fountain->gameObject()->parent(), at);
        fountain->Jump();
    }
    if (UIText* text = coinsText.get()) {
        // The text is filled in before it is shown, so no old text appears.
        text->SetText(FormatCoins(coins_, coinsFormat));
        text->gameObject()->SetActive(true);
    }
}

}  // namespace Norq
