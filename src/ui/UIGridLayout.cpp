/*
 * Places the live, active children in rows from the highest y down, with the grid centred on the
 * parent's origin.
 */
#include "ui/UIGridLayout.h"

#include <algorithm>
#include <vector>

#include "platform/GameObject.h"

namespace Norq {

void UIGridLayout::OnValidate() {
    columns = std::max(1, columns);
    cellSize = {std::max(0.0f, cellSize.x), std::max(0.0f, cellSize.y)};
}

void UIGridLayout::Arrange() {
    std::vector<GameObject*> cells;
    for (std::size_t i = 0; i < gameObject()->childCount(); ++i) {
        GameObject* c = gameObject()->GetChild(i);
        if (c->IsAlive() && c->activeSelf()) cells.push_back(c);
    }
    if (cells.empty()) return;
    // Fewer cells than columns narrow the grid, so a short single row is still centred.
    const int cols = std::max(1, std::min(columns, static_cast<int>(cells.size())));
    const int rows = (static_cast<int>(cells.size()) + cols - 1) / cols;
    const float stepX = cellSize.x + spacing.x, stepY = cellSize.y + spacing.y;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int row = static_cast<int>(i) / cols, col = static_cast<int>(i) % cols;
        Vector3& p = cells[i]->transform.localPosition;
        // Five cells in three columns, 100 wide with spacing 10, step by 110: x is -110, 0, 110,
        // and the last row fills only -110 and 0.
        p.x = (static_cast<float>(col) - (cols - 1) * 0.5f) * stepX;
        p.y = ((rows - 1) * 0.5f - static_cast<float>(row)) * stepY;
    }
}

}  // namespace Norq
