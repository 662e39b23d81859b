#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Sprite.h"

namespace Norq {

class SlotController;
class SlotSymbol;

// Base of the objects a winning symbol shows during the win show. The object is a child of the
// symbol cell; when it starts it learns its symbol and machine and plays, and when it is destroyed it
// cancels.
class WinSymbolBehavior : public Component {
public:
    // The tag(s) the template answers to, matched by substring.
    std::string winTag;
    Weak<SlotSymbol> Symbol;
    SpritePtr SymbolSprite;
    int SymbolSortingOrder = 0;
    int SymbolSortingLayerID = 0;
    Weak<SlotController> Slot;
    int defaultSortingOrder = 10;
    int defaultSortingLayerID = 0;

    void Start() override;
    void OnDestroy() override { Cancel(); }

    virtual void PlayWin() {}
    virtual void Cancel() {}

    // 1, 2, ..., 100, 0, 1, ...: consecutive win objects draw in distinct orders. The counter belongs
    // to the running engine.
    static int GetNextAddSortingOrder();
    static int AddSortingOrder();
};

}  // namespace Norq
