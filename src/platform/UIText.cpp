#include "platform/UIText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Norq {

void UIText::OnValidate() {
    fontSize = std::clamp(fontSize, 1, 256);
    minFontSize = std::clamp(minFontSize, 1, fontSize);
    lineSpacing = std::max(lineSpacing, 0.1f);
    outlineWidth = std::clamp(outlineWidth, 0.0f, 8.0f);
}

int UIText::FitSize(FontCache& fonts, const Rect& rect, const TextLayoutOptions& options) {
    if (!bestFit) return fontSize;
    if (fitText_ == text && fitW_ == rect.width && fitH_ == rect.height && fitFor_ == fontSize)
        return shownSize_;
    auto fits = [&](int size) {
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
    shownSize_ = size;
    FontFace* face = context.fonts.Get(size, fontStyle);
    if (!face) return;
    const TextBlock block = FontCache::Layout(*face, text, o);

    // Glyphs come ready-coloured where the face has them, so they go out without colour modulation.
    auto rgb = [](Color col) {
        auto ch = [](float x) { return static_cast<std::uint32_t>(Clamp01(x) * 255.0f + 0.5f); };
        return ch(col.r) << 16 | ch(col.g) << 8 | ch(col.b);
    };
    auto emit = [&](Vector2 shift, Color col) {
        const std::uint32_t tint = rgb(col);
        for (const TextBlock::Quad& q : block.quads) {
            const FontFace::Glyph* g = face->GetTintedGlyph(q.codepoint, tint);
            mesh.BeginPart(g ? g->page : q.page);
            mesh.AddRect(Rect{rect.x + q.x0 + shift.x, rect.y + q.y0 + shift.y, q.x1 - q.x0, q.y1 - q.y0},
                         g ? Color{1, 1, 1, col.a} : col, g ? g->u0 : q.u0, g ? g->v0 : q.v0,
                         g ? g->u1 : q.u1, g ? g->v1 : q.v1);
        }
    };
    if (shadowColor.a > 0)
        emit(shadowOffset, Color{shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * c.a});
    if (outlineWidth > 0 && outlineColor.a > 0) {
        const Color oc{outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * c.a};
        const std::uint32_t tint = rgb(oc);
        // The font draws the outline of each glyph itself: one picture per glyph, under the fill.
        const int w = std::max(1, static_cast<int>(std::lround(outlineWidth)));
        if (FontFace* ring = context.fonts.Get(size, fontStyle, w)) {
            for (const TextBlock::Quad& q : block.quads) {
                const FontFace::Glyph* tinted = ring->GetTintedGlyph(q.codepoint, tint);
                const FontFace::Glyph& g = tinted ? *tinted : ring->GetGlyph(q.codepoint);
                if (!g.page) continue;
                mesh.BeginPart(g.page);
                mesh.AddRect(Rect{rect.x + q.x0 - static_cast<float>(w),
                                  rect.y + q.y1 + static_cast<float>(w) - static_cast<float>(g.height),
                                  static_cast<float>(g.width), static_cast<float>(g.height)},
                             tinted ? Color{1, 1, 1, oc.a} : oc, g.u0, g.v0, g.u1, g.v1);
            }
        }
    }
    emit({0, 0}, c);
}

}  // namespace Norq
