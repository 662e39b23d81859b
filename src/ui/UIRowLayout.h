#pragma once
#include "platform/Component.h"

namespace Norq {

// Lines up the active children of its object side by side, centred, `spacing` apart: a row of
// buttons that closes its gaps when some of them are hidden.
class UIRowLayout : public Component {
public:
    float spacing = 24;

    void OnValidate() override;
    void LateUpdate() override { Arrange(); }
    void Arrange();
};

}  // namespace Norq
