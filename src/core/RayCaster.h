#pragma once
#include "platform/Component.h"
#include "platform/Object.h"

namespace Norq {

class ReelMachine;
class SlotGroupBehavior;
class SlotSymbol;

// One window cell of a reel. When a spin ends it finds the symbol cell resting under it through the
// 2D point query; the evaluation reads the window through these cells.
class RayCaster : public Component {
public:
    // Written by the id-based evaluation; not touched by spins.
    int ID = -1;
    Weak<ReelMachine> controller;
    Weak<SlotGroupBehavior> sGB;

    SlotSymbol* Symbol() const { return symbol_.get(); }
    void SetSymbol(SlotSymbol* s);

    void Start() override;
    // Looks up the symbol cell under the cell's (x, y): of those found, the nearest in 3D.
    SlotSymbol* FindSymbol();

private:
    Weak<SlotSymbol> symbol_;
};

}  // namespace Norq
