/*
 * Builds a decoration as a child object of a given frame: a ring of lamps, coin fountains and
 * flashing texts, each left out when the style or the caller asks for none. Play assembles
 * everything and starts a coroutine that fires the fountains in turn for a limited time. The
 * flasher runs separately and is cancelled when the component is destroyed.
 */
#include "ui/WinCelebration.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/UIImage.h"
#include "platform/UIRect.h"
#include "ui/CoinProcAnim.h"
#include "ui/LampsController.h"

namespace Norq {

Template WinCelebration::CoinTemplate(float size) {
    return Template("coin", [size](GameObject& g) {
        g.AddComponent<UIRect>()->sizeDelta = {size, size};
        auto* img = g.AddComponent<UIImage>();
        img->sprite = MakeSprite("coin", "sprites/coin.svg", 96, 96);
        img->preserveAspect = true;
        img->raycastTarget = false;
    });
}

WinCelebration* WinCelebration::Play(GameObject* frame, const std::vector<UIText*>& flashTexts,
                                     const WinCelebrationStyle& style) {
    if (!frame) return nullptr;
    GameObject* root = GameObject::Create("celebration", frame);
    root->AddComponent<UIRect>()->Fill();
    auto* me = root->AddComponent<WinCelebration>();
    // The style is copied because the coroutine reads it over later frames, when the caller's
    // object may be gone.
    me->style_ = style;
    const UIRect* frameRect = frame->GetComponent<UIRect>();
    const Vector2 size = frameRect ? frameRect->size() : Vector2{600, 400};

    // Lamps evenly along the edge of the frame, clockwise from the top left corner.
    if (style.lamps > 0) {
        GameObject* ring = GameObject::Create("lamps", root);
        ring->AddComponent<UIRect>()->Fill();
        const float w = size.x, h = size.y, perimeter = 2 * (w + h);
        const SpritePtr off = style.lampOff ? style.lampOff : MakeSprite("coin", "sprites/coin.svg", 96, 96);
        for (int i = 0; i < style.lamps; ++i) {
            // d is the distance walked along the edge, and each failed test below takes one
            // finished side off it. With a 600 by 400 frame and 18 lamps, i = 9 gives d = 1000;
            // less 600 and 400 that leaves 0 on the bottom side, so the lamp sits at (300, -200),
            // the bottom right corner. The left side subtracts w itself, as the third test does
            // not.
            float d = perimeter * static_cast<float>(i) / static_cast<float>(style.lamps);
            Vector2 p;
            if (d < w)
                p = {d - w / 2, h / 2};
            else if ((d -= w) < h)
                p = {w / 2, h / 2 - d};
            else if ((d -= h) < w)
                p = {w / 2 - d, -h / 2};
            else
                p = {-w / 2, -h / 2 + (d - w)};
            GameObject* lamp = GameObject::Create("lamp " + std::to_string(i + 1), ring);
            lamp->AddComponent<UIRect>()->Place({0.5f, 0.5f}, p, {30, 30});
            auto* img = lamp->AddComponent<UIImage>();
            img->sprite = off;
            img->color = {0.45f, 0.35f, 0.2f, 1};
            img->preserveAspect = true;
            img->raycastTarget = false;
        }
        auto* lamps = ring->AddComponent<LampsController>();
        lamps->lampOn = style.lampOn ? style.lampOn : MakeSprite("star", "sprites/star.svg", 96, 96);
        lamps->lampFlash = LampsFlash::Sequence;
        me->lamps_ = lamps;
    }

    for (int i = 0; i < style.fountains; ++i) {
        GameObject* f = GameObject::Create("fountain " + std::to_string(i + 1), root);
        // Fountains spread evenly from -0.35 to 0.35 of the width; a single one is centred, which
        // also avoids dividing by zero.
        const float x =
            style.fountains == 1
                ? 0.0f
                : size.x * (-0.35f + 0.7f * static_cast<float>(i) / static_cast<float>(style.fountains - 1));
        f->AddComponent<UIRect>()->Place({0.5f, 0.5f}, {x, -size.y * 0.45f}, {10, 10});
        auto* fountain = f->AddComponent<CoinProcAnim>();
        fountain->coinPrefab = style.coins.empty() ? std::vector<Template>{CoinTemplate()} : style.coins;
        fountain->coinsCount = style.coinsPerBurst;
        fountain->maxDelay = 0.25f;
        fountain->gravity = 2200;
        fountain->lifeTime = 1.6f;
        fountain->radius = 24;
        fountain->V01 = {-420, 950, 0};
        fountain->V02 = {420, 1500, 0};
        me->fountains_.emplace_back(fountain);
    }

    std::vector<UIText*> texts;
    // Null entries are dropped, and no flasher is made if nothing remains.
    for (UIText* t : flashTexts)
        if (t) texts.push_back(t);
    if (!texts.empty()) {
        me->flasher_ = std::make_unique<ColorFlasher>(root, std::vector<TextMesh*>{}, texts,
                                                      std::vector<SpriteRenderer*>{}, std::vector<UIImage*>{},
                                                      style.flashPeriod);
        // Between the texts' own colour and white, never out: the amount stays readable.
        me->flasher_->Flashing(
            [](Color c, float f) { return Color::Lerp(Color::white(), c, 0.35f + 0.65f * f); });
    }
    // Set before the coroutine starts, so that a run that ends at once can still clear it. BurstsC
    // divides by the number of fountains and must not start without one.
    me->bursting_ = !me->fountains_.empty();
    if (me->bursting_) me->StartCoroutine(me->BurstsC());
    return me;
}

Routine WinCelebration::BurstsC() {
    // The lower bound keeps elapsed growing, so the loop ends even when burstEvery is 0.
    const float every = std::max(0.1f, style_.burstEvery);
    const int n = static_cast<int>(fountains_.size());
    float elapsed = 0;
    for (int k = 0; elapsed < style_.duration; ++k) {
        if (CoinProcAnim* f = fountains_[static_cast<std::size_t>(k % n)].get()) f->Jump();
        // Dividing the interval keeps each fountain's own rhythm: two fountains at 0.7 seconds
        // alternate every 0.35, which makes nine jumps within a duration of 3. A fountain that has
        // gone still uses up its turn.
        const float wait = every / static_cast<float>(n);
        co_await WaitForSeconds{wait};
        elapsed += wait;
    }
    bursting_ = false;
}

void WinCelebration::OnDestroy() {
    if (flasher_) flasher_->Cancel();
    flasher_.reset();
}

}  // namespace Norq
