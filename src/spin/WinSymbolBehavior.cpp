/*
 * Connects a win object to the symbol and machine above it in the hierarchy, then starts its
 * animation. It also keeps the running counter that derived classes add to the symbol's sorting
 * order.
 */
#include "spin/WinSymbolBehavior.h"

#include "core/SlotSymbol.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "spin/SlotController.h"

namespace Norq {

namespace {
struct WinSortingOrder {
    int value = 0;
};
}  // namespace

int WinSymbolBehavior::GetNextAddSortingOrder() {
    int& v = Engine::Current().Service<WinSortingOrder>().value;
    v = v <= 99 ? v + 1 : 0;
    return v;
}

int WinSymbolBehavior::AddSortingOrder() {
    return Engine::Current().Service<WinSortingOrder>().value;
}

void WinSymbolBehavior::Start() {
    SlotSymbol* s = GetComponentInParent<SlotSymbol>();
    Symbol = s;
    SymbolSprite = s ? s->GetSprite() : nullptr;
    SymbolSortingOrder = s ? s->GetSortingOrder() : defaultSortingOrder;
    SymbolSortingLayerID = s ? s->GetSortingLayerID() : defaultSortingLayerID;
    Slot = GetComponentInParent<SlotController>();
    // Called last, because the overrides read the fields filled in above. Without a symbol they
    // get the default sorting values and no picture.
    PlayWin();
}

}  // namespace Norq
