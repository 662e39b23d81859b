/*
 * Holds the settings that ModifyMesh reads when it recolours a mesh's vertices. The setters only
 * store their value, which counts from the next ModifyMesh call on.
 */
#pragma once
#include "platform/Component.h"
#include "platform/Gradient.h"
#include "platform/UIGraphic.h"

namespace Norq {

enum class GType { Horizontal = 0, Vertical = 1 };
// Override replaces the vertex colour, alpha included; Add sums the two and the result is clamped
// to 1.
enum class GBlend { Override = 0, Add = 1, Multiply = 2 };

// Colours the interface element on its object with a gradient across its width or height.
class UIGradient : public Component, public IMeshModifier {
public:
    GType _gradientType = GType::Horizontal;
    GBlend _blendMode = GBlend::Multiply;
    // Subtracted from the vertex's place between 0 and 1: with 0.25, a vertex halfway along takes
    // the gradient's colour at 0.25.
    float _offset = 0;
    Gradient _effectGradient{{{0, Color{0, 0, 0, 1}}, {1, Color{1, 1, 1, 1}}}};

    GType GradientType() const { return _gradientType; }
    void SetGradientType(GType v) { _gradientType = v; }
    GBlend BlendMode() const { return _blendMode; }
    void SetBlendMode(GBlend v) { _blendMode = v; }
    float Offset() const { return _offset; }
    void SetOffset(float v) { _offset = v; }
    const Gradient& EffectGradient() const { return _effectGradient; }
    void SetEffectGradient(Gradient g) { _effectGradient = std::move(g); }

    void ModifyMesh(UIMesh& mesh) override;
};

}  // namespace Norq
