#pragma once
#include <vector>

#include "core/SlotIcon.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace Norq {

class SlotController;
class SlotGroupBehavior;
class SlotSymbol;

// Looks at the window after every spin for the machine's wild symbol: the wild cells and the reels
// that show one. Variants change the window around those wilds.
//
// The machine starts the feature when it uses a wild. The feature joins the end of the spin after
// the window cells have found their symbols: it starts after every other component of the scene.
class WildFeature : public Component {
public:
    static constexpr int kStartOrder = 100;

    Weak<SlotController> controller;
    int wild_id = -1;
    SlotIconPtr wildIcon;
    std::vector<Weak<SlotSymbol>> wildSymbols;
    // In order of first appearance.
    std::vector<Weak<SlotGroupBehavior>> wildReels;

    int StartOrder() const override { return kStartOrder; }
    void Start() override;

    void InitStart() { OnStart(); }
    bool Started() const { return started_; }
    void GetWildsOnReel();
    // Whether the spin pays the window with the feature's changes.
    virtual bool ExpandsWilds() const { return false; }

protected:
    virtual void OnStart();
    virtual void StartSpinEventHandler() {}
    virtual void EndSpinEventHandler() { GetWildsOnReel(); }

private:
    bool started_ = false;
};

}  // namespace Norq
