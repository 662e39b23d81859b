/*
 * Pulses the colours of four kinds of element from one looping tween. The constructor records each
 * element with its colour, Flashing starts the tween, and each update computes new colours from
 * the recorded ones, never from the current ones, so rounding and dimming cannot build up. Cancel
 * stops the tween and paints the recorded colours back.
 */
#include "ui/ColorFlasher.h"

#include <cmath>

#include "platform/Engine.h"
#include "util/SimpleTween.h"

namespace Norq {

namespace {
// Null elements are skipped, so used becomes true only when at least one real element was
// recorded.
template <class T>
void Record(std::vector<std::pair<Weak<T>, Color>>& into, const std::vector<T*>& from, bool& used) {
    for (T* e : from)
        if (e) into.emplace_back(Weak<T>(e), e->color);
    used = !into.empty();
}

template <class T, class F>
void Paint(const std::vector<std::pair<Weak<T>, Color>>& list, F&& colorOf) {
    for (const auto& [weak, recorded] : list)
        if (T* e = weak.get()) e->color = colorOf(recorded);
}
}  // namespace

ColorFlasher::ColorFlasher(GameObject* gameObject, const std::vector<TextMesh*>& textMeshes,
                           const std::vector<UIText*>& texts, const std::vector<SpriteRenderer*>& sprites,
                           const std::vector<UIImage*>& images, float period)
    : period(period), gameObject_(gameObject) {
    Record(rendTM_, textMeshes, useTM);
    Record(rendT_, texts, useT);
    Record(rendS_, sprites, useS);
    Record(rendI_, images, useI);
}

ColorFlasher::~ColorFlasher() {
    // Only stops the tween, and only while an engine exists to hold it; the recorded colours come
    // back through Cancel alone.
    if (tween_ != 0 && Engine::Exists()) SimpleTween::Cancel(tween_, false);
}

void ColorFlasher::FlashingAlpha() {
    Flashing([](Color recorded, float f) {
        recorded.a *= f;
        return recorded;
    });
}

void ColorFlasher::Flashing(GetColor getColor) {
    // Ends an earlier flash first, so that two tweens never paint the same elements.
    Cancel();
    GameObject* g = gameObject_.get();
    if (!g) return;
    // The angle runs over a full circle, and (cos + 1) / 2 gives 1 at 0, 0 at PI and 1 again at 2
    // PI, so the loop joins without a jump. A period of zero or less becomes 1.
    SimpleTweenObject* t = SimpleTween::Value(g, 0.0f, 2 * SimpleTween::PI, period > 0 ? period : 1);
    t->SetOnUpdate([this, getColor](float v) {
         UpdateColor((std::cos(v) + 1) * 0.5f, getColor);
     })->SetCycled();
    tween_ = t->ID;
}

void ColorFlasher::Cancel() {
    if (tween_ != 0) SimpleTween::Cancel(tween_, false);
    tween_ = 0;
    if (GameObject* g = gameObject_.get()) SimpleTween::Cancel(g, false);
    auto same = [](Color recorded) { return recorded; };
    Paint(rendTM_, same);
    Paint(rendT_, same);
    Paint(rendS_, same);
    Paint(rendI_, same);
}

void ColorFlasher::UpdateColor(float multiplier, const GetColor& getColor) {
    if (!getColor) return;
    // The member c is left holding the last colour computed.
    auto apply = [&](Color recorded) { return c = getColor(recorded, multiplier); };
    Paint(rendTM_, apply);
    Paint(rendT_, apply);
    Paint(rendS_, apply);
    Paint(rendI_, apply);
}

}  // namespace Norq
