#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Math3D.h"
#include "platform/Object.h"
#include "platform/Template.h"

namespace Norq {

class LineBehavior;
class SlotGroupBehavior;

// A small picture of one payline for the paytable window: a grid with one row per window row and one
// cell per reel, painted in the line's colour where the line crosses and in its background colour
// elsewhere. Rows and cells come from templates; each cell gets a sprite renderer if its template has
// none, and its colour is the cell's state.
class PayLineHelper : public Component {
public:
    Template rowPrefab;
    Template cellPrefab;
    // Distance between neighbouring cells and rows, in local units.
    float cellSize = 0.3f;

    void Create(const LineBehavior* lb, const std::vector<SlotGroupBehavior*>& sGB);
    GameObject* CreateRow(const std::vector<Color>& colors);
    // The colours of the grid, top row first.
    static std::vector<std::vector<Color>> GridColors(const LineBehavior* lb,
                                                      const std::vector<SlotGroupBehavior*>& sGB);
    const std::vector<Weak<GameObject>>& Rows() const { return rows_; }

private:
    std::vector<Weak<GameObject>> rows_;
};

}  // namespace Norq
