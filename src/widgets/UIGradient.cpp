#include "widgets/UIGradient.h"

#include <algorithm>
#include <cmath>

namespace Norq {

namespace {
// Vertex colours are kept as bytes by the element's look: round like one.
float AsByte(float v) {
    return std::round(Clamp01(v) * 255.0f) / 255.0f;
}
}  // namespace

void UIGradient::ModifyMesh(UIMesh& mesh) {
    if (!isActiveAndEnabled() || mesh.vertices.empty()) return;
    const bool horizontal = _gradientType == GType::Horizontal;
    float lo = horizontal ? mesh.vertices[0].position.x : mesh.vertices[0].position.y;
    float hi = lo;
    for (const UIVertex& v : mesh.vertices) {
        const float c = horizontal ? v.position.x : v.position.y;
        lo = std::min(lo, c);
        hi = std::max(hi, c);
    }
    const float span = hi - lo;
    for (UIVertex& v : mesh.vertices) {
        const float c = horizontal ? v.position.x : v.position.y;
        // A mesh with no extent along the gradient (a line) takes the gradient's start.
        const float t = (span > 0 ? (c - lo) / span : 0.0f) - _offset;
        const Color g = _effectGradient.Evaluate(t);
        Color out = g;
        if (_blendMode == GBlend::Add)
            out = {v.color.r + g.r, v.color.g + g.g, v.color.b + g.b, v.color.a + g.a};
        else if (_blendMode == GBlend::Multiply)
            out = MultiplyColor(v.color, g);
        v.color = {AsByte(out.r), AsByte(out.g), AsByte(out.b), AsByte(out.a)};
    }
}

}  // namespace Norq
