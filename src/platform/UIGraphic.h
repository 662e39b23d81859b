#pragma once
#include <cstddef>
#include <vector>

#include "platform/Component.h"
#include "platform/Math3D.h"
#include "platform/UIRect.h"

namespace Norq {

class Texture;
class TextureCache;
class FontCache;

// One corner of an interface element's mesh, in the element's own units (relative to its pivot).
// uv 0,0 is the top left of the texture.
struct UIVertex {
    Vector3 position;
    Color color;
    Vector2 uv;
};

// The triangles an interface element draws, in parts that each use one texture (null: solid).
struct UIMesh {
    struct Part {
        const Texture* texture = nullptr;
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;
    };
    std::vector<UIVertex> vertices;
    std::vector<int> indices;
    std::vector<Part> parts;
    // Where in indices a quad's two triangles (a,b,c),(a,c,d) start, rising.
    std::vector<std::size_t> quadStarts;

    void Clear() {
        vertices.clear();
        indices.clear();
        parts.clear();
        quadStarts.clear();
    }
    void BeginPart(const Texture* texture) {
        if (!parts.empty() && parts.back().texture == texture) return;
        parts.push_back(Part{texture, indices.size(), 0});
    }
    int AddVertex(Vector3 p, Color c, Vector2 uv) {
        vertices.push_back(UIVertex{p, c, uv});
        return static_cast<int>(vertices.size() - 1);
    }
    void AddTriangle(int a, int b, int c) {
        if (parts.empty()) BeginPart(nullptr);
        indices.insert(indices.end(), {a, b, c});
        parts.back().indexCount += 3;
    }
    // A rectangle with a texture window (u0,v0 top left, u1,v1 bottom right).
    void AddRect(const Rect& r, Color c, float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1) {
        const int a = AddVertex({r.x, r.y, 0}, c, {u0, v1});
        const int b = AddVertex({r.x, r.yMax(), 0}, c, {u0, v0});
        const int d = AddVertex({r.xMax(), r.yMax(), 0}, c, {u1, v0});
        const int e = AddVertex({r.xMax(), r.y, 0}, c, {u1, v1});
        AddQuad(a, b, d, e);
    }
    // Corners in order around; two triangles a-b-c and a-c-d, known as one quad.
    void AddQuad(int a, int b, int c, int d) {
        if (parts.empty()) BeginPart(nullptr);
        quadStarts.push_back(indices.size());
        AddTriangle(a, b, c);
        AddTriangle(a, c, d);
    }
};

// A component on the same object as an interface picture or text that reshapes its mesh after it
// was built and before it is drawn (curved or waving texts).
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(UIMesh& mesh) = 0;
};

// What an element may use to build its mesh.
struct UIDrawContext {
    TextureCache& textures;
    FontCache& fonts;
};

inline Color MultiplyColor(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Base of the interface elements that draw (pictures and texts). It needs a UIRect on its object
// for its size; without one it spans its parent's rectangle.
class UIGraphic : public Component {
public:
    Color color = Color::white();
    // Whether the element takes pointer input (and so hides what lies under it from the pointer).
    bool raycastTarget = true;
    // Set by controls to show their state (pressed, disabled); multiplies color when drawing.
    Color tint = Color::white();

    Color drawColor() const { return MultiplyColor(color, tint); }
    UIRect* rectTransform() const;

    // Fills the mesh for the element's rectangle (in its own units).
    virtual void PopulateMesh(UIMesh& mesh, const Rect& rect, UIDrawContext& context) = 0;
};

}  // namespace Norq
