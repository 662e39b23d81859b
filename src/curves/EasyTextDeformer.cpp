/*
 * Moves the letters of a text mesh for spacing and for a curve. ModifyMesh makes sure the mesh is
 * the text's own, then Deform gathers the visible letters into lines, shifts them apart and places
 * them along the spline. Those steps work on copies of the vertices and record one move per
 * letter; the mesh itself is written only at the end, where the recorded move is applied to each
 * pass of the letter. The order matters, because the curve step measures letters that are already
 * spaced.
 */
#include "curves/EasyTextDeformer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/UIText.h"

namespace Norq {

namespace {
// The first byte tells how many bytes follow, and each later one carries six bits: U+20AC becomes
// E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// 0 left, 1 centre, 2 right.
int Column(TextAnchor a) {
    return static_cast<int>(a) % 3;
}

// Where one letter goes: every point p of it lands at target + R·(p − pivot).
struct LetterMove {
    Vector3 pivot;
    Vector3 target;
    float cosA = 1, sinA = 0;
    // The turn is about the pivot. With the default cosine and sine it is a plain shift by target
    // - pivot.
    Vector3 Apply(Vector3 p) const {
        const Vector3 d = p - pivot;
        return target + Vector3{d.x * cosA - d.y * sinA, d.x * sinA + d.y * cosA, d.z};
    }
};
}  // namespace

Vector2 TextLine::VFBL() const {
    if (vChars.empty()) return {};
    const Vector3 p = vChars.front().vertices[4].position;
    return {p.x, p.y};
}

Vector2 TextLine::VLBR() const {
    if (vChars.empty()) return {};
    const Vector3 p = vChars.back().vertices[2].position;
    return {p.x, p.y};
}

Vector2 TextLine::LineCenter() const {
    const Vector2 a = VFBL(), b = VLBR();
    // Only x is averaged; the height is that of the first letter's bottom left.
    return {(a.x + b.x) * 0.5f, a.y};
}

std::string TextLine::CharsToString() const {
    std::string s;
    for (const VChar& c : vChars) AppendUtf8(s, c.lChar);
    return s;
}

void EasyTextDeformer::AddPoint(int selectedIndex) {
    Log::Info("Add point: " + std::to_string(selectedIndex));
    // The last handle has no successor to halve the distance to, so it is ignored too. No curve
    // needs rebuilding here, as Deform makes it anew from the handles.
    if (selectedIndex < 0 || selectedIndex + 1 >= HandlesCount()) return;
    const auto i = static_cast<std::size_t>(selectedIndex);
    handlesPositions.insert(handlesPositions.begin() + selectedIndex + 1,
                            (handlesPositions[i] + handlesPositions[i + 1]) * 0.5f);
}

void EasyTextDeformer::RemovePoint(int selectedIndex) {
    Log::Info("Remove point: " + std::to_string(selectedIndex));
    if (selectedIndex < 0 || selectedIndex >= HandlesCount()) return;
    handlesPositions.erase(handlesPositions.begin() + selectedIndex);
}

void EasyTextDeformer::ModifyMesh(UIMesh& vh) {
    UIText* t = text.get();
    if (!t) t = GetComponent<UIText>();
    if (!t) return;
    text = t;
    // The modifier sees the mesh of every graphic on the object; only the text's own is deformed.
    if (t->glyphQuads().empty() || t->glyphMeshVertices() != vh.vertices.size()) return;
    // When Deform has nothing to do, vList keeps this plain copy of the mesh; otherwise it ends up
    // with six vertices for each visible letter.
    vList = vh.vertices;
    if (vList.size() < 6) return;
    Deform(vh, *t);
}

void EasyTextDeformer::Deform(UIMesh& mesh, const UIText& t) {
    const bool spacing = adjustSpacing && m_Spacing != 0;
    if (!spacing && !useCurve) return;
    const auto& quads = t.glyphQuads();
    int lastPass = 0;
    // Passes are drawn over one another, and the highest number is the letters themselves; shadows
    // and outlines come in lower ones.
    for (const auto& q : quads) lastPass = std::max(lastPass, q.pass);

    // The letters themselves (the last pass), line by line.
    lines.clear();
    // Maps a text line number to its place in lines. A line with no visible letter gets no entry,
    // so the two numbers can differ.
    std::map<int, std::size_t> lineIndex;
    for (const auto& q : quads) {
        if (q.pass != lastPass) continue;
        const auto f = static_cast<std::size_t>(q.firstVertex);
        if (f + 4 > mesh.vertices.size()) continue;
        // A quad is stored bottom left, top left, top right, bottom right.
        const UIVertex &bl = mesh.vertices[f], &tl = mesh.vertices[f + 1], &tr = mesh.vertices[f + 2],
                       &br = mesh.vertices[f + 3];
        VChar c;
        c.vertices = {tl, tr, br, br, bl, tl};
        c.lChar = q.codepoint;
        c.charCode = static_cast<std::uint16_t>(q.codepoint);
        c.glyph = q.glyph;
        // Blank letters are left out, so they neither count in the spacing nor get a move.
        if (c.IsZero()) continue;
        auto [it, added] = lineIndex.emplace(q.line, lines.size());
        if (added) lines.emplace_back();
        lines[it->second].vChars.push_back(c);
    }
    vList.clear();
    if (lines.empty()) return;

    const int column = Column(t.alignment);
    std::map<int, LetterMove> moves;
    // Each move starts by leaving the letter in place. Its pivot stays the bottom left as
    // generated, since the mesh still holds the generated vertices when the moves are applied.
    for (TextLine& line : lines)
        for (VChar& c : line.vChars) moves[c.glyph] = LetterMove{c.BL(), c.BL()};

    if (spacing) {
        for (TextLine& line : lines) {
            const int m = line.CharsCount();
            // The line grows by (m - 1) * m_Spacing, and this pulls it back by none, half or all
            // of that. Five letters with spacing 2 grow by 8, so a centred line starts 4 further
            // left and a right-aligned one 8.
            const float back = static_cast<float>(m - 1) * m_Spacing * static_cast<float>(column) * 0.5f;
            for (int i = 0; i < m; ++i) {
                const Vector3 shift{static_cast<float>(i) * m_Spacing - back, 0, 0};
                VChar& c = line.vChars[static_cast<std::size_t>(i)];
                for (UIVertex& v : c.vertices) v.position += shift;
                moves[c.glyph].target += shift;
            }
        }
    }

    if (useCurve) {
        const TextLine& first = lines.front();
        if (!curveCreated) {
            Log::Info("create initial curve");
            const Vector3 a{first.VFBL().x, first.VFBL().y, 0}, b{first.VLBR().x, first.VLBR().y, 0};
            // Four handles at even thirds make a straight curve, so the first deformation leaves
            // the shape of the line to later edits of the handles.
            handlesPositions = {a, a + (b - a) / 3.0f, a + (b - a) * (2.0f / 3.0f), b};
            std::ostringstream points;
            for (std::size_t i = 0; i < handlesPositions.size(); ++i) {
                const Vector3& p = handlesPositions[i];
                points << (i ? ":" : "") << "(" << p.x << ", " << p.y << ", " << p.z << ")";
            }
            Log::Info(points.str());
            curveCreated = true;
        }
        curves.assign(1, CatmullRommCurve(handlesPositions, 0.05f));
        const CatmullRommCurve& curve = curves[0];
        // The base point of the first line is pinned to this fraction of the curve's length, so
        // the text keeps its alignment when the curve grows or shrinks.
        float anchor = 0;
        Vector2 base = first.VFBL();
        if (column == 1) {
            base = first.LineCenter();
            anchor = 0.5f;
        } else if (column == 2) {
            base = first.VLBR();
            anchor = 1;
        }
        basePos = Vector3{base.x, base.y, 0};
        for (std::size_t n = 0; n < lines.size(); ++n) {
            TextLine& line = lines[n];
            // Both values are read before the loop below, which moves the first letter that VFBL
            // looks at.
            const float offsetY = line.VFBL().y - basePos.y;
            const float baseY = n == 0 ? basePos.y : line.VFBL().y;
            for (VChar& c : line.vChars) {
                const Vector3 b = c.BL();
                // Horizontal distance from the base point becomes distance along the curve: with
                // base x 50, a centred text and a curve of length 200, a letter at x 30 gets s =
                // 80.
                const float s = b.x - basePos.x + curve.LengthCPE() * anchor;
                Vector3 dir;
                const Vector3 p = curve.GetPositionEL(s, dir);
                const float dl = std::sqrt(dir.x * dir.x + dir.y * dir.y);
                // The direction turned a quarter to the left, which is up for a curve running
                // right. Without a usable direction it is zero and the letter stays upright.
                const Vector3 normal = dl > 1e-5f ? Vector3{-dir.y / dl, dir.x / dl, 0} : Vector3::zero();
                const float h = b.y - baseY;
                const Vector3 target = p + normal * h + Vector3{0, offsetY, 0};
                LetterMove lm{b, target};
                if (rotateSymbols && dl > 1e-5f) {
                    lm.cosA = dir.x / dl;
                    lm.sinA = dir.y / dl;
                }
                for (UIVertex& v : c.vertices) v.position = lm.Apply(v.position);
                // After the spacing step's shift the letter's pivot moved with it, so from the letter as
                // generated it is the same placement about its own bottom left.
                LetterMove& total = moves[c.glyph];
                total.target = lm.target;
                total.cosA = lm.cosA;
                total.sinA = lm.sinA;
            }
        }
    }

    // Every pass of a letter (its shadow and outline too) goes where the letter went.
    for (const auto& q : quads) {
        auto it = moves.find(q.glyph);
        const auto f = static_cast<std::size_t>(q.firstVertex);
        // Blank letters have no move and stay where they were.
        if (it == moves.end() || f + 4 > mesh.vertices.size()) continue;
        // A shadow corner keeps its offset from the letter, turned with it, because it uses the
        // letter's pivot and not its own.
        for (std::size_t k = 0; k < 4; ++k)
            mesh.vertices[f + k].position = it->second.Apply(mesh.vertices[f + k].position);
    }
    for (const TextLine& line : lines)
        for (const VChar& c : line.vChars) vList.insert(vList.end(), c.vertices.begin(), c.vertices.end());
}

}  // namespace Norq
