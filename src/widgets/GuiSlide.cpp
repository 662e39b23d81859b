/*
 * Gives a slider page its geometry and its motion. Sizes and positions go through Rect, and Move
 * runs a tween that writes the anchored position until it completes or OnDestroy cancels it.
 */
#include "widgets/GuiSlide.h"

#include "platform/GameObject.h"
#include "platform/UIRect.h"
#include "util/SimpleTween.h"

namespace Norq {

UIRect* GuiSlide::Rect() const {
    if (UIRect* r = slide.get()) return r;
    return gameObject() ? GetComponent<UIRect>() : nullptr;
}

float GuiSlide::Width() const {
    const UIRect* r = Rect();
    return r ? r->size().x : 0.0f;
}

Vector2 GuiSlide::AnchoredPosition() const {
    const UIRect* r = Rect();
    return r ? r->anchoredPosition() : Vector2{};
}

void GuiSlide::SetAnchoredPosition(Vector2 aPosition) {
    if (UIRect* r = Rect()) r->SetAnchoredPosition(aPosition);
}

// Distance between the centres of two touching pages: widths 400 and 300 give 350.
float GuiSlide::GetDistToNext() const {
    const GuiSlide* other = Next.get();
    if (!Rect() || !other || !other->Rect()) return 0;
    return Width() * 0.5f + other->Width() * 0.5f;
}

float GuiSlide::GetDistToPrev() const {
    const GuiSlide* other = Prev.get();
    if (!Rect() || !other || !other->Rect()) return 0;
    return Width() * 0.5f + other->Width() * 0.5f;
}

void GuiSlide::Move(Vector2 dPosition, float time, float delay, EaseAnim ease,
                    std::function<void()> completeCallBack) {
    UIRect* r = Rect();
    // The callback still runs, so a caller that waits for several pages is not held up by this
    // one.
    if (!r) {
        if (completeCallBack) completeCallBack();
        return;
    }
    const Vector2 from = r->anchoredPosition();
    const Vector3 start{from.x, from.y, 0};
    const Vector3 end{from.x + dPosition.x, from.y + dPosition.y, 0};
    // The update holds a weak handle because the rectangle may go before the tween does.
    Weak<UIRect> rect(r);
    auto* t = SimpleTween::Value(r->gameObject(), start, end, time)->SetEase(ease)->SetDelay(delay);
    t->SetOnUpdate([rect](Vector3 v) {
        if (rect) rect->SetAnchoredPosition({v.x, v.y});
    });
    if (completeCallBack) t->AddCompleteCallBack(std::move(completeCallBack));
}

void GuiSlide::OnDestroy() {
    // The page's tweens end without their completions: a move that waits for them must not go on
    // with a page that is gone.
    UIRect* r = slide.Existing();
    // Move ties its tween to the rectangle's object, which may differ from the page's own, so the
    // same object is chosen here.
    if (GameObject* target = r ? r->gameObject() : gameObject()) SimpleTween::Cancel(target, false);
}

}  // namespace Norq
