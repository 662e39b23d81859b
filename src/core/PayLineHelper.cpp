/*
 * Draws a payline as a small grid of coloured cells, one column per reel. GridColors works out the
 * colours without creating objects, and Create turns them into rows, which are remembered so that
 * the next call can remove them.
 */
#include "core/PayLineHelper.h"

#include <algorithm>

#include "core/LineBehavior.h"
#include "core/RayCaster.h"
#include "core/SlotGroupBehavior.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/UIImage.h"

namespace Norq {

// The tallest reel sets the number of rows: reels with 3 and 4 cells give 4 rows, and the shorter
// one shows the background colour in the last. Without a line the grid is empty, so Create only
// clears the old picture.
std::vector<std::vector<Color>> PayLineHelper::GridColors(const LineBehavior* lb,
                                                          const std::vector<SlotGroupBehavior*>& sGB) {
    std::vector<std::vector<Color>> grid;
    if (!lb) return grid;
    std::size_t rows = 0;
    for (const SlotGroupBehavior* reel : sGB)
        if (reel) rows = std::max(rows, reel->rayCasters.size());
    for (std::size_t r = 0; r < rows; ++r) {
        std::vector<Color> row;
        for (std::size_t i = 0; i < sGB.size(); ++i) {
            const SlotGroupBehavior* reel = sGB[i];
            const RayCaster* lineCell = i < lb->rayCasters.size() ? lb->rayCasters[i].get() : nullptr;
            // lineCell is tested for null first, as otherwise a missing line cell would equal an
            // empty entry of the reel.
            const bool crosses =
                reel && lineCell && r < reel->rayCasters.size() && reel->rayCasters[r].get() == lineCell;
            row.push_back(crosses ? lb->lineInfoColor : lb->lineInfoBGColor);
        }
        grid.push_back(std::move(row));
    }
    return grid;
}

void PayLineHelper::Create(const LineBehavior* lb, const std::vector<SlotGroupBehavior*>& sGB) {
    for (auto& w : rows_)
        if (GameObject* g = w.get()) Destroy(g);
    rows_.clear();
    const auto grid = GridColors(lb, sGB);
    for (std::size_t r = 0; r < grid.size(); ++r) {
        GameObject* row = CreateRow(grid[r]);
        // Rows run downwards from 0: with a cellSize of 2, row 2 lies at y = -4.
        row->transform.localPosition = {0, -cellSize * static_cast<float>(r), 0};
    }
}

GameObject* PayLineHelper::CreateRow(const std::vector<Color>& colors) {
    GameObject* row =
        rowPrefab ? rowPrefab.Instantiate(gameObject()) : GameObject::Create("row", gameObject());
    for (std::size_t i = 0; i < colors.size(); ++i) {
        GameObject* cell = cellPrefab ? cellPrefab.Instantiate(row) : GameObject::Create("cell", row);
        cell->transform.localPosition = {cellSize * static_cast<float>(i), 0, 0};
        // A picture meant for a window has interface cells; one in the world has sprite cells.
        if (UIImage* image = cell->GetComponent<UIImage>()) {
            image->color = colors[i];
            continue;
        }
        SpriteRenderer* sr = cell->GetComponent<SpriteRenderer>();
        if (!sr) sr = cell->AddComponent<SpriteRenderer>();
        sr->color = colors[i];
    }
    rows_.emplace_back(row);
    return row;
}

}  // namespace Norq
