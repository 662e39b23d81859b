#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Sprite.h"
#include "platform/Template.h"

namespace Norq {

// A win-animation template as symbols and machines list it: the tags it answers to (matched by
// substring) and the recipe that builds the animation object. The animation component that the recipe
// puts on the object belongs to the win presentation.
struct WinSymbolPrefab {
    std::string winTag;
    Template prefab;
};

// One symbol of a machine; its id is its index in the machine's slotIcons.
class SlotIcon {
public:
    SlotIcon() = default;
    SlotIcon(SpritePtr sprite, std::vector<WinSymbolPrefab> privateWinBehaviors, bool useWildSubstitute)
        : iconSprite(std::move(sprite)),
          useWildSubstitute(useWildSubstitute),
          privateWinBehaviors(std::move(privateWinBehaviors)) {}

    SpritePtr iconSprite;
    bool useWildSubstitute = true;
    SpritePtr iconBlur;
    std::vector<WinSymbolPrefab> privateWinBehaviors;

    // The sprite's name, or "no sprite".
    std::string ToString() const { return iconSprite ? iconSprite->name : "no sprite"; }
    // The first private template whose winTag contains tag, or null.
    const WinSymbolPrefab* GetWinPrefab(const std::string& tag) const {
        return FindWinPrefab(privateWinBehaviors, tag);
    }

    static const WinSymbolPrefab* FindWinPrefab(const std::vector<WinSymbolPrefab>& list,
                                                const std::string& tag) {
        for (const auto& w : list)
            if (w.winTag.find(tag) != std::string::npos) return &w;
        return nullptr;
    }
};

using SlotIconPtr = std::shared_ptr<SlotIcon>;

}  // namespace Norq
