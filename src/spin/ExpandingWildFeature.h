#pragma once
#include <map>
#include <vector>

#include "core/SlotIcon.h"
#include "platform/Object.h"
#include "platform/Template.h"
#include "spin/WildFeature.h"

namespace Norq {

class ExpandingWildSymbol;
class SlotSymbol;

// Every reel that shows a wild becomes a column of wilds for that spin, under an animated picture
// laid over the reel, and is restored when the next spin starts. The machine's resolver pays the
// same expanded window, so what the player sees is what was paid.
class ExpandingWildFeature : public WildFeature {
public:
    // Made over each wild reel; without it nothing expands (the feature only records the wilds).
    Template expandingWildPrefab;
    std::vector<Weak<ExpandingWildSymbol>> ewObjects;

    struct Recorded {
        Weak<SlotSymbol> symbol;
        SlotIconPtr icon;
        int iconID = -1;
    };
    // Every cell turned wild, keyed by the cell, with what it showed before.
    std::map<const SlotSymbol*, Recorded> dict;

    // The cells are hidden this long after the picture starts growing over them.
    static constexpr float kHideDelay = 0.5f;

    bool ExpandsWilds() const override { return static_cast<bool>(expandingWildPrefab); }
    void WinEventHandler(SlotSymbol*) {}

protected:
    void OnStart() override;
    void StartSpinEventHandler() override;
    void EndSpinEventHandler() override;
};

}  // namespace Norq
