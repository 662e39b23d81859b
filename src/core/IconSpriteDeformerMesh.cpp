/*
 * Draws an icon as a grid mesh and squeezes it by its distance from the reel's position. BuildGrid
 * writes the flat grid and keeps a copy in base_; LateUpdate brings the reel's position into local
 * space, and Deform rewrites the mesh from that copy. Starting from base_ keeps the squeeze from
 * building up frame after frame.
 */
#include "core/IconSpriteDeformerMesh.h"

#include <algorithm>
#include <cmath>

#include "core/SlotGroupBehavior.h"
#include "platform/GameObject.h"

namespace Norq {

void IconSpriteDeformerMesh::Awake() {
    MeshRenderer* r = GetComponent<MeshRenderer>();
    if (!r) r = gameObject()->AddComponent<MeshRenderer>();
    renderer_ = r;
    mesh_ = std::make_shared<Mesh>();
    r->mesh = mesh_;
    OnValidate();
}

void IconSpriteDeformerMesh::OnValidate() {
    // BuildGrid divides by width - 1, height - 1 and ppu, and Deform by effect, so the limits are
    // applied before the grid is built.
    width = std::max(width, 2);
    height = std::max(height, 2);
    if (ppu <= 0) ppu = 100;
    if (effect <= 0) effect = 10;
    if (mesh_) BuildGrid();
}

void IconSpriteDeformerMesh::Start() {
    cent_ = GetComponentInParent<SlotGroupBehavior>();
}

void IconSpriteDeformerMesh::SetTexture(SpritePtr texture) {
    // The grid depends on the texture's size alone, so a new picture of equal size keeps the mesh.
    const bool resize =
        !texture_ || !texture || texture->width != texture_->width || texture->height != texture_->height;
    texture_ = std::move(texture);
    if (MeshRenderer* r = renderer_.get()) r->texture = texture_;
    if (resize) BuildGrid();
}

void IconSpriteDeformerMesh::BuildGrid() {
    const float w = (texture_ ? texture_->width / ppu : 1.0f) * mWidth;
    const float h = (texture_ ? texture_->height / ppu : 1.0f) * mHeight;
    Mesh& m = *mesh_;
    m.vertices.clear();
    m.uv.clear();
    m.triangles.clear();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float u = static_cast<float>(x) / (width - 1), v = static_cast<float>(y) / (height - 1);
            m.vertices.push_back({(u - 0.5f) * w, (v - 0.5f) * h, 0});
            m.uv.push_back({u, v});
        }
    }
    for (int y = 0; y + 1 < height; ++y) {
        for (int x = 0; x + 1 < width; ++x) {
            const int i = y * width + x;
            // Two triangles per grid square share a diagonal: with width 3, the first square gives
            // 0, 3, 1 and 1, 3, 4.
            m.triangles.insert(m.triangles.end(), {i, i + width, i + 1, i + 1, i + width, i + width + 1});
        }
    }
    base_ = m.vertices;
}

void IconSpriteDeformerMesh::LateUpdate() {
    const Component* reel = cent_.get();
    if (!reel) return;
    Deform(transform().InverseTransformPoint(reel->transform().position()));
}

void IconSpriteDeformerMesh::Deform(Vector3 c) {
    if (!mesh_) return;
    auto& out = mesh_->vertices;
    for (std::size_t i = 0; i < base_.size() && i < out.size(); ++i) {
        const Vector3 v = base_[i];
        // t grows with vertical distance and stops at 1: with effect 10, a vertex 5 away has t =
        // 0.5 and keeps 0.9 of x and 0.85 of y; the limits are 0.8 and 0.7.
        const float t = std::min(1.0f, std::fabs(c.y - v.y) / effect);
        out[i] = {v.x * (1 - 0.2f * t), v.y * (1 - 0.3f * t), v.z};
    }
}

int IconSpriteDeformerMesh::GetSortingOrder() const {
    const MeshRenderer* r = renderer_.get();
    return r ? r->sortingOrder : 0;
}

int IconSpriteDeformerMesh::GetSortingLayerID() const {
    const MeshRenderer* r = renderer_.get();
    return r ? r->sortingLayerID : 0;
}

}  // namespace Norq
