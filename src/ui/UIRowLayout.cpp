/*
 * Places the active children that carry a UIRect in one centred row, measured first and then
 * placed, anew in each LateUpdate.
 */
#include "ui/UIRowLayout.h"

#include <algorithm>
#include <vector>

#include "platform/GameObject.h"
#include "platform/UIRect.h"

namespace Norq {

void UIRowLayout::OnValidate() {
    spacing = std::max(0.0f, spacing);
}

void UIRowLayout::Arrange() {
    std::vector<UIRect*> items;
    for (std::size_t i = 0; i < gameObject()->childCount(); ++i) {
        GameObject* c = gameObject()->GetChild(i);
        if (!c->IsAlive() || !c->activeSelf()) continue;
        if (UIRect* r = c->GetComponent<UIRect>()) items.push_back(r);
    }
    float total = 0;
    for (UIRect* r : items) total += r->size().x;
    // Gaps exist only between items: widths 100 and 60 with spacing 24 total 184, so x starts at
    // -92.
    if (!items.empty()) total += spacing * static_cast<float>(items.size() - 1);
    float x = -total * 0.5f;
    for (UIRect* r : items) {
        const float w = r->size().x;
        r->anchorMin = r->anchorMax = {0.5f, 0.5f};
        // Adding the pivot's share of the width puts the item's left edge at x.
        r->SetAnchoredPosition({x + w * r->pivot.x, r->anchoredPosition().y});
        x += w + spacing;
    }
}

}  // namespace Norq
