/*
 * Sends a flock of coins from a source rectangle to a counter when the player's shown balance
 * grows. FollowPlayer subscribes to the balance once, from Start or from a later Update, and its
 * listener calls Launch, which creates the coins and gives each a tween along its own Path. The
 * count of coins in the air ties the ends together: Launch raises it, Landed lowers it, and the
 * listener starts a new flock only at zero. Launch can also be called directly, and then it does
 * not wait for an earlier flock to land.
 */
#include "game/CoinFlight.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/UiBuilder.h"
#include "platform/GameObject.h"
#include "platform/UIImage.h"
#include "platform/UIRect.h"
#include "progression/SlotPlayer.h"
#include "util/SimpleTween.h"

namespace Norq {

namespace {
constexpr float kTwoPi = 6.28318531f;
}

// Brings the settings into the range the flight relies on: at least one coin and at most 40
// objects for a flock, a visible size, a flight that takes some time and no negative delay.
void CoinFlight::OnValidate() {
    coinsCount = std::clamp(coinsCount, 1, 40);
    coinSize = std::max(1.0f, coinSize);
    flightTime = std::max(0.05f, flightTime);
    stagger = std::max(0.0f, stagger);
}

void CoinFlight::Start() {
    OnValidate();
    // Comes after OnValidate, so the art is asked for at a size of at least 1. A sprite that was
    // set beforehand is kept.
    if (!coinSprite) coinSprite = UiBuilder::Art("coin", static_cast<int>(coinSize), static_cast<int>(coinSize));
    FollowPlayer();
}

void CoinFlight::Update() {
    // The wallet may come to life after the scene that shows it.
    if (followBalance && !following_) FollowPlayer();
}

// Does nothing until there is a player, and nothing after the first success, so the event gets one
// listener however often Update calls this.
void CoinFlight::FollowPlayer() {
    SlotPlayer* player = followBalance ? SlotPlayer::Instance() : nullptr;
    if (!player || following_) return;
    following_ = true;
    // Taking the present balance as the starting point keeps the coins a player already has from
    // looking like a win.
    lastShown_ = player->ShownCoins();
    Listen(player->ChangeShownCoinsEvent, [this](std::int64_t shown) {
        const bool grew = shown > lastShown_;
        // Updated even when no flock starts, so each change is compared with the one just before
        // it. If the balance goes from 1000 to 1010 and then 1020 while coins are flying, the
        // second step launches nothing and is not made up for later.
        lastShown_ = shown;
        // A show pays a win in over many frames: one flock of coins at a time is enough.
        if (grew && flying_ == 0)
            if (const UIRect* from = source.get()) Launch(ScreenCenter(*from));
    });
}

// Corners 0 and 2 are opposite each other, so their midpoint is the centre even of a rotated
// rectangle.
Vector2 CoinFlight::ScreenCenter(const UIRect& rect) {
    Vector3 c[4];
    rect.GetScreenCorners(c);
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

// The curve runs through four handles: the start, a point on a small ring round it, a bowed point
// 55% of the way along, and the end.
CRCurve CoinFlight::Path(Vector2 from, Vector2 to, int index, int count, float arch) {
    const Vector2 d{to.x - from.x, to.y - from.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Bowing towards the origin (the middle of the screen for points counted from there), so that no
    // coin leaves the screen on its way, every coin a little further out; and a burst round the
    // start so that the coins leave as a spray.
    Vector2 n = length > 1e-3f ? Vector2{-d.y / length, d.x / length} : Vector2{0, 1};
    const Vector2 half{(from.x + to.x) * 0.5f, (from.y + to.y) * 0.5f};
    // A positive product means the normal points away from the origin, so it is turned round. From
    // (300, 200) to (300, -200) the normal is (1, 0) and the midpoint (300, 0); the product is
    // 300, and the bow goes left towards the middle.
    if (n.x * half.x + n.y * half.y > 0) n = {-n.x, -n.y};
    // Runs from 0 for the first coin to 1 for the last, so the bow goes from 0.55 to 1.45 of
    // length * arch. A single coin takes 0.5, which gives a factor of 1 and avoids dividing by
    // zero.
    const float share = count > 1 ? static_cast<float>(index) / static_cast<float>(count - 1) : 0.5f;
    const float bow = length * arch * (0.55f + 0.9f * share);
    const float angle = kTwoPi * static_cast<float>(index) / static_cast<float>(std::max(1, count));
    // The ring's radius grows with the distance but stops at 60: a path of 100 gives 32, and one
    // of 400 would give 68 and is cut.
    const float burst = std::min(60.0f, 0.12f * length + 20);
    const Vector3 start{from.x, from.y, 0};
    const Vector3 out{from.x + std::cos(angle) * burst, from.y + std::sin(angle) * burst, 0};
    const Vector3 middle{from.x + d.x * 0.55f + n.x * bow, from.y + d.y * 0.55f + n.y * bow, 0};
    const Vector3 end{to.x, to.y, 0};
    return CRCurve({start, out, middle, end});
}

// Returns false, with no coin created, when the counter or the layer's own rectangle is missing,
// the component is inactive, or a point cannot be brought into the layer's space.
bool CoinFlight::Launch(Vector2 fromScreen) {
    const UIRect* target = counter.get();
    const UIRect* own = GetComponent<UIRect>();
    if (!target || !own || !isActiveAndEnabled()) return false;
    const UIFrame frame = own->frame();
    Vector2 from, to;
    if (!UIRect::ScreenToLocal(frame, fromScreen, from) || !UIRect::ScreenToLocal(frame, ScreenCenter(*target), to))
        return false;
    // The coins are pinned to the layer's middle: their positions count from there.
    const Vector2 middle = frame.rect.center();
    // This shift also gives Path the origin it bends the coins towards.
    from = {from.x - middle.x, from.y - middle.y};
    to = {to.x - middle.x, to.y - middle.y};
    for (int i = 0; i < coinsCount; ++i) {
        GameObject* coin = GameObject::Create("flying coin " + std::to_string(i + 1), gameObject());
        auto* rect = coin->AddComponent<UIRect>();
        rect->Place({0.5f, 0.5f}, from, {coinSize, coinSize}, {0.5f, 0.5f});
        auto* image = coin->AddComponent<UIImage>();
        image->sprite = coinSprite;
        image->preserveAspect = true;
        image->raycastTarget = false;
        // Hidden until its turn to leave.
        image->SetEnabled(false);
        const CRCurve path = Path(from, to, i, coinsCount, arch);
        const Weak<UIRect> r(rect);
        const Weak<UIImage> img(image);
        // Counted as the coin is created and not when it leaves, so coins still waiting out their
        // delay already hold back the next flock.
        ++flying_;
        // The tween's value is a distance along the path, from 0 to its length. Coin i waits i *
        // stagger, so the flock is done after (coinsCount - 1) * stagger + flightTime: ten coins
        // with 0.05 and 0.8 take 1.25 seconds.
        SimpleTween::Value(coin, 0, path.Length(), flightTime)
            ->SetEase(EaseAnim::EaseInQuad)
            ->SetDelay(stagger * static_cast<float>(i))
            ->SetOnUpdate([r, img, path](float along) {
                if (UIImage* im = img.get()) im->SetEnabled(true);
                if (UIRect* at = r.get()) {
                    const Vector3 p = path.GetPosition(along);
                    at->SetAnchoredPosition({p.x, p.y});
                }
            })
            ->AddCompleteCallBack([self = Weak<CoinFlight>(this), c = Weak<GameObject>(coin)] {
                // The coin and the layer are checked separately, as either may be gone by the time
                // the tween completes.
                if (GameObject* g = c.get()) Destroy(g);
                if (CoinFlight* f = self.get()) f->Landed();
            });
    }
    return true;
}

void CoinFlight::Landed() {
    // Held at zero or above, because the listener waits for exactly zero and a negative count
    // would stop further flocks.
    flying_ = std::max(0, flying_ - 1);
}

// Without a source the layer does not follow the balance, and coins fly only when Launch is called
// with a starting point.
CoinFlight* CoinFlight::Create(GameObject* parent, UIRect* counter, UIRect* source) {
    GameObject* layer = UiBuilder::FullRect(parent, "Coin flight");
    auto* flight = layer->AddComponent<CoinFlight>();
    flight->counter = counter;
    flight->source = source;
    flight->followBalance = source != nullptr;
    return flight;
}

}  // namespace Norq
