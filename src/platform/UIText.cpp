/*
 * Builds the mesh of a text as textured quads, one per visible letter and pass. PopulateMesh picks
 * a font size through FitSize, lays the text out, then emits the shadow, the outline and the
 * letters in that order, so that later passes cover earlier ones. The fitted size and the layout
 * are kept between calls, because both take far more work than emitting quads. glyphQuads_ is
 * rebuilt along with the mesh and indexes into its vertices.
 */
#include "platform/UIText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/DrawList.h"

namespace Norq {

void UIText::OnValidate() {
    fontSize = std::clamp(fontSize, 1, 256);
    // fontSize is clamped first because it is the upper bound here and must not be below 1.
    minFontSize = std::clamp(minFontSize, 1, fontSize);
    lineSpacing = std::max(lineSpacing, 0.1f);
    outlineWidth = std::clamp(outlineWidth, 0.0f, 8.0f);
}

int UIText::FitSize(FontCache& fonts, const Rect& rect, const TextLayoutOptions& options) {
    if (!bestFit) return fontSize;
    if (fitText_ == text && fitW_ == rect.width && fitH_ == rect.height && fitFor_ == fontSize)
        return shownSize_;
    auto fits = [&](int size) {
        // A size without a face counts as fitting; PopulateMesh then draws nothing if that face is
        // still missing. The half pixel of slack lets a block 100.4 wide pass in a width of 100.
        FontFace* f = fonts.Get(size, fontStyle);
        if (!f) return true;
        const TextBlock b = FontCache::Layout(*f, text, options);
        return b.width <= rect.width + 0.5f && b.height <= rect.height + 0.5f;
    };
    int lo = std::min(minFontSize, fontSize), hi = fontSize;
    if (fits(hi)) {
        lo = hi;
    } else {
        // The largest size that fits, or the smallest allowed.
        while (lo < hi) {
            // Rounds up so that the range always shrinks: for 10 and 11 it tries 11, whereas
            // rounding down would try 10 and, if that fits, repeat forever.
            const int mid = (lo + hi + 1) / 2;
            if (fits(mid))
                lo = mid;
            else
                hi = mid - 1;
        }
    }
    fitText_ = text;
    fitW_ = rect.width;
    fitH_ = rect.height;
    fitFor_ = fontSize;
    return lo;
}

void UIText::PopulateMesh(UIMesh& mesh, const Rect& rect, UIDrawContext& context) {
    // Cleared before the early returns, so that an empty or invisible text leaves no quads of an
    // older mesh behind.
    glyphQuads_.clear();
    glyphMeshVertices_ = 0;
    if (text.empty()) return;
    const Color c = drawColor();
    if (c.a <= 0) return;
    TextLayoutOptions o;
    o.alignment = alignment;
    o.boxWidth = std::max(rect.width, 1.0f);
    o.boxHeight = std::max(rect.height, 1.0f);
    o.wrap = wrap;
    o.lineSpacing = lineSpacing;
    const int size = FitSize(context.fonts, rect, o);
    // FitSize returns this stored value while the text, rectangle size and fontSize it remembered
    // stay the same.
    shownSize_ = size;
    FontFace* face = context.fonts.Get(size, fontStyle);
    if (!face) return;
    if (layoutFace_ != face || !(layoutOptions_ == o) || layoutText_ != text) {
        layout_ = FontCache::Layout(*face, text, o);
        layoutFace_ = face;
        layoutOptions_ = o;
        layoutText_ = text;
        // Every glyph of a line hangs from the line's top.
        layoutLines_.assign(layout_.quads.size(), 0);
        for (std::size_t i = 1; i < layout_.quads.size(); ++i)
            layoutLines_[i] = layoutLines_[i - 1] + (layout_.quads[i].y1 != layout_.quads[i - 1].y1 ? 1 : 0);
    }
    const TextBlock& block = layout_;
    const std::vector<int>& lineOf = layoutLines_;
    int pass = 0;

    // Each glyph's picture from `source` (the plain face, or its outline ring), ready-coloured where
    // the face has that colour, so that it goes out without colour modulation.
    auto emit = [&](FontFace& source, Color col, auto place) {
        // Alpha stays out of the key and travels in the vertex colour, so a fading text keeps
        // using the same tinted glyphs.
        const std::uint32_t tint =
            std::uint32_t{ColorByte(col.r)} << 16 | std::uint32_t{ColorByte(col.g)} << 8 | ColorByte(col.b);
        for (std::size_t i = 0; i < block.quads.size(); ++i) {
            const TextBlock::Quad& q = block.quads[i];
            const FontFace::Glyph* tinted = source.GetTintedGlyph(q.codepoint, tint);
            const FontFace::Glyph& g = tinted ? *tinted : source.GetGlyph(q.codepoint);
            if (!g.page) continue;
            mesh.BeginPart(g.page);
            // Recorded before AddRect appends its four vertices, so firstVertex is the quad's own
            // first corner. Skipped letters still use up an index i, which keeps glyph numbers
            // equal across passes.
            glyphQuads_.push_back(GlyphQuad{static_cast<int>(mesh.vertices.size()), static_cast<int>(i),
                                            lineOf[i], pass, q.codepoint});
            mesh.AddRect(place(q, g), tinted ? Color{1, 1, 1, col.a} : col, g.u0, g.v0, g.u1, g.v1);
        }
        // Counts the passes that ran: without shadow and outline the letters themselves are pass
        // 0.
        ++pass;
        glyphMeshVertices_ = mesh.vertices.size();
    };
    auto at = [&](Vector2 shift) {
        // shift is copied because the argument of at is gone when emit calls this; rect outlives
        // both.
        return [&rect, shift](const TextBlock::Quad& q, const FontFace::Glyph&) {
            return Rect{rect.x + q.x0 + shift.x, rect.y + q.y0 + shift.y, q.x1 - q.x0, q.y1 - q.y0};
        };
    };
    if (shadowColor.a > 0)
        emit(*face, Color{shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * c.a},
             at(shadowOffset));
    if (outlineWidth > 0 && outlineColor.a > 0) {
        // The font draws the outline of each glyph itself: one picture per glyph, under the fill, reaching
        // w pixels further out on every side.
        const int w = std::max(1, static_cast<int>(std::lround(outlineWidth)));
        // A width of 0.3 rounds to 0 and is raised to 1. Without a ring face the outline is left
        // out and the letters are still drawn.
        if (FontFace* ring = context.fonts.Get(size, fontStyle, w)) {
            const float fw = static_cast<float>(w);
            emit(*ring, Color{outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * c.a},
                 [&rect, fw](const TextBlock::Quad& q, const FontFace::Glyph& g) {
                     // Sized by the ring's own picture and hung from the top: with y1 20, fw 2 and
                     // height 24 it spans -2 to 22.
                     return Rect{rect.x + q.x0 - fw, rect.y + q.y1 + fw - static_cast<float>(g.height),
                                 static_cast<float>(g.width), static_cast<float>(g.height)};
                 });
        }
    }
    emit(*face, c, at({0, 0}));
}

}  // namespace Norq
