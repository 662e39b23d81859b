#pragma once
#include "platform/Math3D.h"
#include "platform/Mesh.h"
#include "platform/Renderer.h"
#include "platform/Sprite.h"

namespace Norq {

// Draws a mesh at its object's transform with a sprite's picture as the texture, tinted by `color`.
class MeshRenderer : public Renderer {
public:
    MeshRenderer() : Renderer(RendererKind::Mesh) {}
    MeshPtr mesh;
    SpritePtr texture;
    Color color = Color::white();
};

}  // namespace Norq
