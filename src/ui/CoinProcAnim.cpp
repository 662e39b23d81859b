/*
 * Spawns coins from the templates and animates them in one of two ways. Jump gives each coin its
 * own coroutine that moves it along a ballistic path, while MoveToTarget pops the coins up one
 * after another and then tweens them to the target. Both take their coins from MakeCoins and draw
 * their dice from EffectRandom. Tweens and coroutines hold coins weakly, because a coin may be
 * destroyed before its motion ends.
 */
#include "ui/CoinProcAnim.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/UIRect.h"
#include "ui/EffectRandom.h"
#include "ui/SceneObjectExtensions.h"
#include "util/SimpleTween.h"
#include "util/TweenExt.h"

namespace Norq {

Vector3 CoinProcAnim::RandomRange(Vector3 a, Vector3 b) {
    return EffectRandom::Current().Range(a, b);
}

void CoinProcAnim::Start() {
    if (autoJump) StartCoroutine(AutoJumpC());
}

Routine CoinProcAnim::AutoJumpC() {
    if (autoJumpdelay > 0) co_await WaitForSeconds{autoJumpdelay};
    Jump();
}

// Each call starts coinsL afresh; coins of an earlier burst are dropped from the list but not
// destroyed, and finish their own motion.
std::vector<GameObject*> CoinProcAnim::MakeCoins() {
    std::vector<GameObject*> coins;
    coinsL.clear();
    if (coinPrefab.empty()) return coins;
    for (int i = 0; i < coinsCount; ++i) {
        // Templates are taken in turn: with two templates and five coins the indices are 0, 1, 0,
        // 1, 0.
        const Template& t = coinPrefab[static_cast<std::size_t>(i) % coinPrefab.size()];
        GameObject* coin = t.Instantiate(gameObject());
        if (!coin) continue;
        coins.push_back(coin);
        coinsL.emplace_back(coin);
    }
    return coins;
}

void CoinProcAnim::Jump() {
    Log::Info("jump");
    EffectRandom& rnd = EffectRandom::Current();
    for (GameObject* coin : MakeCoins()) {
        coin->transform.localPosition = rnd.Range(Vector3{-radius, -radius, 0}, Vector3{radius, radius, 0});
        coin->transform.localRotation = Quaternion::Euler(0, 0, rnd.Range(-30.0f, 30.0f));
        coin->transform.localScale = coin->transform.localScale * coinScale;
        const Weak<GameObject> weak(coin);
        StartCoroutine(JumpC(weak, rnd.Range(0.0f, maxDelay), lifeTime, [weak] {
            if (GameObject* c = weak.get()) Destroy(c);
        }));
    }
}

Routine CoinProcAnim::JumpC(Weak<GameObject> coin, float delay, float life,
                            std::function<void()> completeCallBack) {
    if (delay > 0) co_await WaitForSeconds{delay};
    const Vector3 a{0, -gravity, 0};
    const Vector3 u = RandomRange(V01, V02);
    const Vector3 p = coin ? coin->transform.localPosition : Vector3{};
    float dt = 0;
    // The loop keeps time even when the coin is gone, so completeCallBack still runs after the
    // full life.
    while (dt < life) {
        dt += Time::deltaTime();
        if (GameObject* c = coin.get()) c->transform.localPosition = p + u * dt + a * (dt * dt * 0.5f);
        co_await NextFrame{};
    }
    if (completeCallBack) completeCallBack();
}

void CoinProcAnim::MoveToTarget() {
    Log::Info("Move to target");
    if (!target || coinPrefab.empty()) return;
    EffectRandom& rnd = EffectRandom::Current();
    // One running delay orders the whole show. For five coins and a first delay d, the pops start
    // at d to d + 0.12 and the last ends at d + 0.22; the flights start from d + 0.25, 0.15 s
    // apart.
    float delay = rnd.Range(0.0f, maxDelay);
    const std::vector<GameObject*> coins = MakeCoins();
    for (GameObject* coin : coins) {
        coin->transform.localPosition =
            rnd.Range(Vector3{-maxOffset.x, 0, 0}, Vector3{maxOffset.x, maxOffset.y, 0});
        const Vector3 s = coin->transform.localScale * coinScale;
        // The coin starts at zero scale so that it stays invisible until its pop begins; the pop
        // ends at 1.2 times the scaled size.
        coin->transform.localScale = Vector3{};
        const Weak<GameObject> weak(coin);
        SimpleTween::Value(coin, Vector3{}, s * 1.2f, 0.1f)
            ->SetEase(EaseAnim::EaseOutBounce)
            ->SetDelay(delay)
            ->SetOnUpdate([weak](Vector3 v) {
                if (GameObject* c = weak.get()) c->transform.localScale = v;
            });
        MoveRandomTween(coin, randomSpeed, 10);
        delay += 0.03f;
    }
    for (GameObject* coin : coins) {
        const Weak<GameObject> weak(coin);
        MoveToTarget(coin, target.get(), delay + 0.1f, moveTime, [weak] {
            if (GameObject* c = weak.get()) Destroy(c);
        });
        delay += 0.15f;
    }
}

// Flies one object to toTarget, raising startEvent after the delay and endEvent on arrival. With
// either object missing, completeCallBack runs at once and neither event is raised.
void CoinProcAnim::MoveToTarget(GameObject* source, GameObject* toTarget, float delay, float time,
                                std::function<void()> completeCallBack) {
    if (!source || !toTarget) {
        if (completeCallBack) completeCallBack();
        return;
    }
    const Weak<CoinProcAnim> self(this);
    TweenExt::DelayAction(source, delay, [self] {
        if (self) self->startEvent();
    });
    GameObject* parent = source->parent() ? source->parent() : gameObject();
    // Both ends are taken in the parent's space because the tween writes localPosition. They are
    // read once, here, so a target that moves later is not followed.
    const Vector3 from = SceneObjectExtensions::PositionIn(parent, gameObject());
    const Vector3 to = SceneObjectExtensions::PositionIn(parent, toTarget);
    const Weak<GameObject> weak(source);
    SimpleTween::Value(source, from, to, time)
        ->SetEase(ease)
        ->SetDelay(delay)
        ->SetOnUpdate([weak](Vector3 v) {
            if (GameObject* s = weak.get()) s->transform.localPosition = v;
        })
        ->AddCompleteCallBack([self, completeCallBack] {
            // The event needs this component alive, but completeCallBack runs regardless, so the
            // coin is still cleaned up.
            if (self) self->endEvent();
            if (completeCallBack) completeCallBack();
        });
}

// Drifts the item along a diagonal, adding a step on each tween update: one way for the first half
// of rMoveTime and back for the second. The sign d is drawn once per item.
void CoinProcAnim::MoveRandomTween(GameObject* item, float speed, float rMoveTime) {
    if (!item) return;
    const float d = EffectRandom::Current().Unit() < 0.5f ? -1.0f : 1.0f;
    const Weak<GameObject> weak(item);
    SimpleTween::Value(item, 0.0f, 1.0f, rMoveTime)->SetOnUpdate([weak, speed, d](float v) {
        GameObject* g = weak.get();
        if (!g) return;
        const Vector3 step{speed * d, speed * d, 0};
        g->transform.localPosition += v < 0.5f ? step : -step;
    });
}

}  // namespace Norq
