#pragma once
#include "platform/Component.h"
#include "platform/Math3D.h"

namespace Norq {

// Lays out the active children of its object in rows of `columns` cells of cellSize, `spacing`
// apart, the whole grid centred on the object (the payline pictures of the paytable).
class UIGridLayout : public Component {
public:
    Vector2 cellSize{100, 100};
    Vector2 spacing{10, 10};
    int columns = 5;

    void OnValidate() override;
    void LateUpdate() override { Arrange(); }
    void Arrange();
};

}  // namespace Norq
