#pragma once
#include <memory>
#include <string>

#include "platform/Math3D.h"
#include "platform/Renderer.h"

namespace Norq {

struct TextMeshLayout;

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
    TextMesh() : Renderer(RendererKind::Text) {}
    std::string text;
    Color color = Color::white();
    float characterSize = 1;
    int fontSize = 0;
    TextAnchor anchor = TextAnchor::MiddleCenter;

private:
    friend class RenderBackend;
    // The backend's last layout of this text, kept while the text and its face stay the same.
    std::shared_ptr<TextMeshLayout> layout_;
};

}  // namespace Norq
