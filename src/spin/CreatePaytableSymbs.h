#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Sprite.h"
#include "platform/Template.h"

namespace Norq {

class PayLine;
class SlotController;

// Builds the paytable display: a row per sprite with the pays of five, four and three of that symbol
// in a row from the first reel, taken from the machine's paytable.
class CreatePaytableSymbs : public Component {
public:
    // A row template whose root carries a PaytableSymb.
    Template prefab;
    std::vector<SpritePtr> sprites;
    Weak<SlotController> slotController;
    Weak<GameObject> parent;
    bool setNativeSize = false;

    // False (with the reason in the log) when an input is missing.
    bool Create();
    // The first five-entry row whose first k entries are the symbol and whose others are not, or null.
    static const PayLine* FindPayLine(const std::vector<PayLine>& payTable, int id, int k);
};

}  // namespace Norq
