#include "platform/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Norq {

void DrawList::Clear() {
    items_.clear();
    vertices_.clear();
    indices_.clear();
    quadOf_.clear();
    quads_.clear();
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

void DrawList::AddTriangle(int a, int b, int c) {
    if (items_.empty()) BeginItem(nullptr);
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
    quadOf_.push_back(-1);
    items_.back().indexCount += 3;
}

void DrawList::AddQuad(int a, int b, int c, int d) {
    const auto first = static_cast<std::uint32_t>(indices_.size());
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
    quadOf_[first / 3] = static_cast<int>(quads_.size());
    quads_.push_back(QuadEntry{first, -1, {}});
}

namespace {
// Whether corners a, b, c, d (in order around) make an axis-aligned rectangle of one colour whose
// texture runs along the same axes.
bool AsRect(const DrawVertex* v[4], DrawList::Quad& q) {
    for (int i = 1; i < 4; ++i)
        if (std::memcmp(&v[i]->r, &v[0]->r, 4) != 0) return false;
    auto same = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
    // Either edge a-b is vertical (then c-d too) or horizontal.
    const bool abVertical =
        same(v[0]->position.x, v[1]->position.x) && same(v[2]->position.x, v[3]->position.x) &&
        same(v[1]->position.y, v[2]->position.y) && same(v[0]->position.y, v[3]->position.y);
    const bool abHorizontal =
        same(v[0]->position.y, v[1]->position.y) && same(v[2]->position.y, v[3]->position.y) &&
        same(v[1]->position.x, v[2]->position.x) && same(v[0]->position.x, v[3]->position.x);
    if (!abVertical && !abHorizontal) return false;
    float x0 = v[0]->position.x, x1 = x0, y0 = v[0]->position.y, y1 = y0;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, v[i]->position.x);
        x1 = std::max(x1, v[i]->position.x);
        y0 = std::min(y0, v[i]->position.y);
        y1 = std::max(y1, v[i]->position.y);
    }
    if (x1 - x0 < 0.01f || y1 - y0 < 0.01f) return false;
    // The texture must run along the same axes: u changes only across x, v only across y.
    float uL = 0, uR = 0, vT = 0, vB = 0;
    bool haveU = false, haveV = false;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            if (i == j) continue;
            const bool sameRow = same(v[i]->position.y, v[j]->position.y);
            const bool sameCol = same(v[i]->position.x, v[j]->position.x);
            if (sameRow && !same(v[i]->uv.y, v[j]->uv.y)) return false;  // v must not change along a row
            if (sameCol && !same(v[i]->uv.x, v[j]->uv.x)) return false;  // u must not change down a column
        }
        if (same(v[i]->position.x, x0)) {
            uL = v[i]->uv.x;
            haveU = true;
        } else {
            uR = v[i]->uv.x;
        }
        if (same(v[i]->position.y, y0)) {
            vT = v[i]->uv.y;
            haveV = true;
        } else {
            vB = v[i]->uv.y;
        }
    }
    if (!haveU || !haveV) return false;
    // Whole pixels, edges rounded the same way for every quad: neighbouring pieces (the strips of a
    // sliced picture) then meet without the one-pixel gap that truncating each would leave.
    const float rx0 = std::round(x0), ry0 = std::round(y0);
    q.x = rx0;
    q.y = ry0;
    q.w = std::round(x1) - rx0;
    q.h = std::round(y1) - ry0;
    q.u0 = uL;
    q.u1 = uR;
    q.v0 = vT;
    q.v1 = vB;
    q.color = *v[0];
    return true;
}
}  // namespace

const DrawList::Quad* DrawList::RectAt(std::uint32_t index) {
    const std::size_t t = index / 3;
    if (index % 3 != 0 || t >= quadOf_.size() || quadOf_[t] < 0) return nullptr;
    QuadEntry& e = quads_[static_cast<std::size_t>(quadOf_[t])];
    if (e.rect < 0) {
        const DrawVertex* v[4] = {&vertices_[static_cast<std::size_t>(indices_[index])],
                                  &vertices_[static_cast<std::size_t>(indices_[index + 1])],
                                  &vertices_[static_cast<std::size_t>(indices_[index + 2])],
                                  &vertices_[static_cast<std::size_t>(indices_[index + 5])]};
        e.rect = AsRect(v, e.quad) ? 1 : 0;
    }
    return e.rect ? &e.quad : nullptr;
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
