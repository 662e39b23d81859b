/*
 * Hides the symbol's picture and lifts all renderers under the win object, inactive ones included,
 * by one shared amount.
 */
#include "spin/WinSpriteProcAnimBehavior.h"

#include "core/SlotSymbol.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"

namespace Norq {

void WinSpriteProcAnimBehavior::PlayWin() {
    if (SlotSymbol* s = Symbol.get()) s->HideSymbol();
    const int add = GetNextAddSortingOrder() + SymbolSortingOrder;
    for (SpriteRenderer* r : gameObject()->GetComponentsInChildren<SpriteRenderer>(true)) {
        if (!r->sprite) r->sprite = SymbolSprite;
        // Added rather than set, so the renderers keep their order among themselves: with 15
        // added, 0 and 2 become 15 and 17.
        r->sortingOrder += add;
    }
}

}  // namespace Norq
