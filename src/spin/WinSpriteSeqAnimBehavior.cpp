/*
 * Steps the object's own renderer through its pictures on a clock that Update advances. PlayWin
 * hides the symbol, sets the sorting and shows the first frame; until then playing_ holds Update
 * back. With fewer than two frames, or a frame time of zero or less, the picture stands still.
 */
#include "spin/WinSpriteSeqAnimBehavior.h"

#include "core/SlotSymbol.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"

namespace Norq {

void WinSpriteSeqAnimBehavior::PlayWin() {
    if (SlotSymbol* s = Symbol.get()) s->HideSymbol();
    SpriteRenderer* r = GetComponent<SpriteRenderer>();
    if (!r) return;
    r->sortingOrder = SymbolSortingOrder + GetNextAddSortingOrder();
    r->sortingLayerID = SymbolSortingLayerID;
    playing_ = true;
    Show(0);
}

void WinSpriteSeqAnimBehavior::Show(int frame) {
    frame_ = frame;
    SpriteRenderer* r = GetComponent<SpriteRenderer>();
    if (!r) return;
    const SpritePtr f = frames.empty() ? nullptr : frames[static_cast<std::size_t>(frame) % frames.size()];
    r->sprite = f ? f : SymbolSprite;
}

void WinSpriteSeqAnimBehavior::Update() {
    if (!playing_ || frames.size() < 2 || frameTime <= 0) return;
    clock_ += Time::deltaTime();
    if (clock_ < frameTime) return;
    // The remainder carries over to keep the pace: at 0.1 s a frame, 0.12 leaves 0.02. After a
    // long pause 0.35 leaves 0.25, which is dropped, so the animation moves on one frame instead
    // of racing to catch up.
    clock_ -= frameTime;
    if (clock_ > frameTime) clock_ = 0;
    Show((frame_ + 1) % static_cast<int>(frames.size()));
}

}  // namespace Norq
