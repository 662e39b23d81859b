#pragma once
#include <string>

#include "platform/Component.h"

namespace Norq {

// Common drawing state of everything that draws in the world. Drawing order: lower sortingLayerID
// first, then lower sortingOrder, then scene order. A disabled renderer (SetEnabled(false)) or one on
// an inactive object is not drawn. Renderers hold state only; the drawing backend reads it each frame.
// What a renderer draws, so that the backend dispatches on it without asking the type system.
enum class RendererKind : unsigned char { Other, Sprite, Line, Mesh, Text };

class Renderer : public Component {
public:
    explicit Renderer(RendererKind kind = RendererKind::Other) : kind_(kind) {}
    RendererKind kind() const { return kind_; }

    int sortingLayerID = 0;
    int sortingOrder = 0;
    // Shader/material by name; the backend knows "Sprites/Default" and treats unknown names as it.
    std::string material = "Sprites/Default";

    bool visible() const { return isActiveAndEnabled(); }

private:
    RendererKind kind_;
};

}  // namespace Norq
