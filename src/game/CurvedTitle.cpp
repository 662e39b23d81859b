#include "game/CurvedTitle.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/UIRect.h"
#include "platform/UIText.h"

namespace Norq {

void CurvedTitle::ModifyMesh(UIMesh& mesh) {
    if (!curveCreated) {
        // The deformer makes its straight curve from the text's own first line; a trial run on a copy
        // gives it without touching the mesh, then the curve is bent once.
        UIMesh probe = mesh;
        EasyTextDeformer::ModifyMesh(probe);
        if (!curveCreated) return;
        BendIntoArc();
    }
    EasyTextDeformer::ModifyMesh(mesh);
}

void CurvedTitle::BendIntoArc() {
    if (handlesPositions.size() < 2) return;
    const Vector3 a = handlesPositions.front(), b = handlesPositions.back();
    const float chord = (b - a).magnitude();
    const float h = rise * chord;
    if (chord <= 0 || h <= 0) return;
    // The circle through both ends and the apex h above the chord's middle.
    const float radius = (chord * chord / 4 + h * h) / (2 * h);
    const float half = std::asin(std::min(1.0f, chord / (2 * radius)));
    const Vector3 mid = (a + b) * 0.5f;
    const Vector3 centre{mid.x, mid.y + h - radius, 0};
    constexpr int kPoints = 9;
    handlesPositions.clear();
    for (int i = 0; i < kPoints; ++i) {
        const float t = -half + 2 * half * static_cast<float>(i) / (kPoints - 1);
        handlesPositions.push_back({centre.x + radius * std::sin(t), centre.y + radius * std::cos(t), 0});
    }
}

void CurvedTitle::Fit(const Screen::Size& logical, const Screen::Size& pixels) {
    UIText* t = GetComponent<UIText>();
    UIRect* r = GetComponent<UIRect>();
    if (!t || !r) return;
    // Never below the design size: a smaller output only gets the 1280x720 glyphs.
    const float density = std::max(1.0f, static_cast<float>(pixels.width) / std::max(1, logical.width));
    const float s = std::round(density * 4) / 4;
    t->fontSize = static_cast<int>(std::lround(static_cast<float>(logicalFontSize) * s));
    t->outlineWidth = logicalOutline * s;
    SetSpacing(logicalLetterSpacing * s);
    r->SetSize({logicalBox.x * s, logicalBox.y * s});
    transform().localScale = {1 / s, 1 / s, 1};
    SetInitial();
}

}  // namespace Norq
