#pragma once
#include <optional>
#include <vector>

#include "platform/Gradient.h"
#include "platform/Math3D.h"
#include "platform/Renderer.h"
#include "platform/Sprite.h"

namespace Norq {

// A polyline through `positions` (world space, or the object's local space when useWorldSpace is off),
// its width running linearly from startWidth to endWidth and its colour from startColor to endColor,
// or along `colorGradient` when one is set. An optional sprite textures the strip.
class LineRenderer : public Renderer {
public:
    LineRenderer() : Renderer(RendererKind::Line) {}
    std::vector<Vector3> positions;
    bool useWorldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    std::optional<Gradient> colorGradient;
    SpritePtr sprite;

    std::size_t positionCount() const { return positions.size(); }
    void SetPositions(std::vector<Vector3> points) { positions = std::move(points); }
    // Points in world space, whatever useWorldSpace says.
    std::vector<Vector3> WorldPositions() const;
    Color ColorAt(float t) const {
        if (colorGradient) return colorGradient->Evaluate(t);
        return Color::Lerp(startColor, endColor, t);
    }
};

}  // namespace Norq
