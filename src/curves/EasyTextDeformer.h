#pragma once
#include <array>
#include <string>
#include <vector>

#include "curves/CatmullRommCurve.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/UIGraphic.h"

namespace Norq {

class UIText;

// One letter of a text's mesh: its quad as two triangles, top left, top right, bottom right, bottom
// right, bottom left, top left.
struct VChar {
    std::array<UIVertex, 6> vertices{};
    char32_t lChar = 0;
    std::uint16_t charCode = 0;
    // Which letter of the text's passes this is (the shadow and outline of a letter share it).
    int glyph = 0;

    Vector3 BL() const { return vertices[4].position; }
    Vector3 Center() const { return (vertices[0].position + vertices[3].position) * 0.5f; }
    // An empty glyph, such as a space.
    bool IsZero() const {
        const Vector3 d = vertices[0].position - vertices[3].position;
        return Vector3::Dot(d, d) < 1e-10f;
    }
};

struct TextLine {
    std::vector<VChar> vChars;

    // The first letter's bottom left and the last letter's bottom right.
    Vector2 VFBL() const;
    Vector2 VLBR() const;
    Vector2 LineCenter() const;
    int CharsCount() const { return static_cast<int>(vChars.size()); }
    std::string CharsToString() const;
};

// Spaces the letters of a text on the same object apart and lays every line along a spline through
// handlesPositions (in the text's own units), optionally turning each letter to follow it. The handles
// are made once from the first line, straight under it, unless the scene gives them (curveCreated).
// Shadows and outlines follow their letters.
class EasyTextDeformer : public Component, public IMeshModifier {
public:
    bool useCurve = true;
    bool rotateSymbols = false;
    bool curveCreated = false;
    bool adjustSpacing = true;
    float m_Spacing = 0;
    Vector3 basePos;
    std::vector<Vector3> handlesPositions;
    std::vector<CatmullRommCurve> curves;
    std::vector<TextLine> lines;
    Weak<UIText> text;
    std::vector<UIVertex> vList;
    bool Selected = false;

    float Spacing() const { return m_Spacing; }
    // The text's mesh is rebuilt for every frame it is drawn, so a change shows on the next frame.
    void SetSpacing(float value) { m_Spacing = value; }
    int HandlesCount() const { return static_cast<int>(handlesPositions.size()); }

    void ModifyMesh(UIMesh& vh) override;

    // Forgets the handles; they are made again from the text when it is next drawn.
    void SetInitial() { curveCreated = false; }
    void AddPoint(int selectedIndex);
    void RemovePoint(int selectedIndex);
    void OnChangeSpline() {}

private:
    void Deform(UIMesh& mesh, const UIText& t);
};

}  // namespace Norq
