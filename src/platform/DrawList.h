#pragma once
#include <cstdint>
#include <vector>

#include "platform/Math3D.h"

namespace Norq {

class Texture;

// One corner of a drawn triangle in output pixels. The layout matches the drawing backend's own
// vertex so that a whole list goes out without copying.
struct DrawVertex {
    Vector2 position;
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    Vector2 uv;  // 0,0 = top left of the texture
};

// One colour channel as the drawing backend receives it.
inline std::uint8_t ColorByte(float x) {
    return static_cast<std::uint8_t>(Clamp01(x) * 255.0f + 0.5f);
}

inline void SetVertexColor(DrawVertex& v, Color c) {
    v.r = ColorByte(c.r);
    v.g = ColorByte(c.g);
    v.b = ColorByte(c.b);
    v.a = ColorByte(c.a);
}

// A screen box in output pixels (x right, y down) outside which an item draws nothing.
struct ClipBox {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    ClipBox Intersect(const ClipBox& o) const {
        ClipBox r{x0 > o.x0 ? x0 : o.x0, y0 > o.y0 ? y0 : o.y0, x1 < o.x1 ? x1 : o.x1, y1 < o.y1 ? y1 : o.y1};
        if (r.Empty()) {
            r.x1 = r.x0;
            r.y1 = r.y0;
        }
        return r;
    }
    bool operator==(const ClipBox&) const = default;
};

// The triangles of one frame, grouped into items that each use one texture (or none: solid colour).
// World items are sorted by layer, order and distance; interface items keep the order they were added.
class DrawList {
public:
    struct Item {
        const Texture* texture = nullptr;
        int layer = 0;
        int order = 0;
        float depth = 0;  // distance from the camera; farther items draw first within the same order
        std::uint32_t sequence = 0;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        int clip = -1;  // index into clips(), -1: not clipped
    };

    void Clear();
    // Opens an item; the triangles added until the next BeginItem belong to it.
    void BeginItem(const Texture* texture, int layer = 0, int order = 0, float depth = 0);
    int AddVertex(Vector2 position, Color color, Vector2 uv = {});
    int AddVertex(const DrawVertex& v);
    void AddTriangle(int a, int b, int c);
    // Corners in order around the quad; two triangles 0-1-2 and 0-2-3. The quad is known as one,
    // so that drawing can tell a rectangle from two loose triangles without guessing.
    void AddQuad(int a, int b, int c, int d);

    // A quad that is an axis-aligned rectangle of one colour with a straight texture window, and so
    // can go out as a plain picture copy: sprites, interface pictures and glyphs nearly all are,
    // and cells turned about the horizontal axis stay such rectangles under the parallel projection.
    struct Quad {
        float x = 0, y = 0, w = 0, h = 0;  // whole output pixels, edges rounded alike for every quad
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture at the left/top and right/bottom edges
        DrawVertex color;
    };
    // The rectangle whose quad's triangles start at this position of indices(); null when no quad
    // starts there or it is no such rectangle. Worked out once a frame, when first asked.
    const Quad* RectAt(std::uint32_t index);
    // Drops an item that got no triangles (an empty text, a fully culled mesh).
    void EndItem();

    void SortWorld();

    // Items begun from now on are clipped to the box (null: not clipped).
    void SetClip(const ClipBox* box);
    const std::vector<ClipBox>& clips() const { return clips_; }

    const std::vector<Item>& items() const { return items_; }
    const std::vector<DrawVertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    std::size_t triangleCount() const { return indices_.size() / 3; }

private:
    std::vector<Item> items_;
    std::vector<DrawVertex> vertices_;
    std::vector<int> indices_;
    // For each triangle, the quad it starts (an index into quads_), or -1.
    std::vector<int> quadOf_;
    struct QuadEntry {
        std::uint32_t firstIndex = 0;
        std::int8_t rect = -1;  // -1: not yet worked out; 0: not a rectangle; 1: a rectangle
        Quad quad;
    };
    std::vector<QuadEntry> quads_;
    std::uint32_t nextSequence_ = 0;
    std::vector<ClipBox> clips_;
    int currentClip_ = -1;
};

}  // namespace Norq
