#pragma once
#include "platform/Math3D.h"
#include "platform/Renderer.h"
#include "platform/Sprite.h"

namespace Norq {

// Draws one sprite at its object's transform, tinted by `color` (alpha included). Without a sprite
// nothing is drawn.
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() : Renderer(RendererKind::Sprite) {}
    SpritePtr sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
};

}  // namespace Norq
