/*
 * Gathers triangles into shared vertex and index arrays and cuts them into items, each a run of
 * indices with one texture, clip and sort key. An item takes the clip in force when it begins, so
 * SetClip() comes before BeginItem(). Sorting moves only the items, and their index ranges stay
 * valid.
 */
#include "platform/DrawList.h"

#include <algorithm>

namespace Norq {

void DrawList::Clear() {
    items_.clear();
    vertices_.clear();
    indices_.clear();
    nextSequence_ = 0;
    clips_.clear();
    currentClip_ = -1;
}

void DrawList::SetClip(const ClipBox* box) {
    if (!box) {
        currentClip_ = -1;
        return;
    }
    // Setting the current box again reuses its entry.
    if (currentClip_ >= 0 && clips_[currentClip_] == *box) return;
    clips_.push_back(*box);
    currentClip_ = static_cast<int>(clips_.size() - 1);
}

void DrawList::BeginItem(const Texture* texture, int layer, int order, float depth) {
    EndItem();
    Item it;
    it.texture = texture;
    it.layer = layer;
    it.order = order;
    it.depth = depth;
    it.sequence = nextSequence_++;
    it.clip = currentClip_;
    it.firstIndex = static_cast<std::uint32_t>(indices_.size());
    items_.push_back(it);
}

int DrawList::AddVertex(Vector2 position, Color color, Vector2 uv) {
    DrawVertex v;
    v.position = position;
    SetVertexColor(v, color);
    // SDL refuses a whole batch if one texture coordinate strays outside 0..1 by a rounding error.
    v.uv = {Clamp01(uv.x), Clamp01(uv.y)};
    return AddVertex(v);
}

int DrawList::AddVertex(const DrawVertex& v) {
    vertices_.push_back(v);
    return static_cast<int>(vertices_.size() - 1);
}

// Vertex numbers count from the start of the list, not of the item. The triangle joins the last
// item, so an item's triangles must be added before SortWorld() moves it.
void DrawList::AddTriangle(int a, int b, int c) {
    if (items_.empty()) BeginItem(nullptr);
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
    items_.back().indexCount += 3;
}

void DrawList::EndItem() {
    if (!items_.empty() && items_.back().indexCount == 0) items_.pop_back();
}

void DrawList::SortWorld() {
    EndItem();
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        // Farther items come first: depth 8 is drawn before depth 3, which then covers it.
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.sequence < b.sequence;
    });
}

}  // namespace Norq
