#pragma once
#include "platform/Component.h"
#include "platform/Math3D.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/Object.h"
#include "platform/Sprite.h"

namespace Norq {

// Draws a symbol's picture on a grid mesh that is squeezed towards the top and bottom of its reel,
// so that cells bend away like the face of a drum.
class IconSpriteDeformerMesh : public Component {
public:
    // Vertices along x and y.
    int width = 10;
    int height = 3;
    // Extra scale of the mesh over the picture's size in world units.
    float mWidth = 1;
    float mHeight = 1;
    float ppu = 100;
    // Distance from the reel's centre line at which the squeeze is full.
    float effect = 10;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnValidate() override;

    void SetTexture(SpritePtr texture);
    SpritePtr GetTexture() const { return texture_; }
    int GetSortingOrder() const;
    int GetSortingLayerID() const;
    MeshRenderer* Renderer() const { return renderer_.get(); }
    // The undeformed grid, in the object's local space.
    const std::vector<Vector3>& BaseVertices() const { return base_; }
    // Applies the squeeze for a reel centre given in the object's local space.
    void Deform(Vector3 localCentre);

private:
    void BuildGrid();

    Weak<MeshRenderer> renderer_;
    MeshPtr mesh_;
    SpritePtr texture_;
    std::vector<Vector3> base_;
    Weak<Component> cent_;
};

}  // namespace Norq
