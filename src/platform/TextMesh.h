#pragma once
#include <string>

#include "platform/Math3D.h"
#include "platform/Renderer.h"

namespace Norq {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Text placed in the world at its object's transform. `characterSize` is the height of one line in
// world units at fontSize 0 (the default font size); `anchor` says which point of the text block sits
// at the object's position.
class TextMesh : public Renderer {
public:
    std::string text;
    Color color = Color::white();
    float characterSize = 1;
    int fontSize = 0;
    TextAnchor anchor = TextAnchor::MiddleCenter;
};

}  // namespace Norq
