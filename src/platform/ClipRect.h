#pragma once
#include "platform/Component.h"
#include "platform/Math3D.h"

namespace Norq {

// Keeps what its object and the object's children draw inside a rectangle: nothing of them shows
// outside it (a reel window shows only its rows, a scrolling list only its viewport). Nested clip
// rectangles intersect.
//
// In the world the rectangle is `size` in the object's own units, centred on `center`; it is drawn
// as the screen box around its projected corners. On an interface element with a UIRect the element's
// rectangle is used unless useElementRect is off.
class ClipRect : public Component {
public:
    Vector2 center{0, 0};
    Vector2 size{1, 1};
    bool useElementRect = true;

    void OnValidate() override {
        if (size.x < 0) size.x = 0;
        if (size.y < 0) size.y = 0;
    }
};

}  // namespace Norq
