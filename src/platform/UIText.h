#pragma once
#include <string>
#include <vector>

#include "platform/FontCache.h"
#include "platform/TextMesh.h"
#include "platform/UIGraphic.h"

namespace Norq {

// An interface text in DejaVu Sans: fontSize in logical pixels, placed in the element's rectangle by
// the alignment, broken at spaces to fit the width when wrap is on, and shrunk (down to minFontSize)
// until it fits the rectangle when bestFit is on. An outline and a drop shadow help it stand out on
// busy pictures. Texts take no pointer input unless raycastTarget is set.
class UIText : public UIGraphic {
public:
    std::string text;
    int fontSize = 24;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    bool wrap = true;
    bool bestFit = false;
    int minFontSize = 10;
    Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 0;
    Color shadowColor{0, 0, 0, 0};
    Vector2 shadowOffset{2, -2};

    UIText() { raycastTarget = false; }
    void OnValidate() override;
    void SetText(std::string value) { text = std::move(value); }

    // The font size actually used in the last drawn frame (differs from fontSize with bestFit).
    int shownFontSize() const { return shownSize_; }

    void PopulateMesh(UIMesh& mesh, const Rect& rect, UIDrawContext& context) override;

    // Where the letters of the last built mesh lie, for mesh modifiers that move letters (a text laid
    // along a curve). Every letter is one quad of four vertices from firstVertex (bottom left, top
    // left, top right, bottom right); the quads come in text order, pass after pass: the shadow, the
    // outline, then the letters themselves. glyph counts the letters of a pass from 0, line the
    // lines of the text. Letters without a picture (spaces) have no quad.
    struct GlyphQuad {
        int firstVertex = 0;
        int glyph = 0;
        int line = 0;
        int pass = 0;
        char32_t codepoint = 0;
    };
    const std::vector<GlyphQuad>& glyphQuads() const { return glyphQuads_; }
    // The mesh's vertex count when the quads above were recorded.
    std::size_t glyphMeshVertices() const { return glyphMeshVertices_; }

private:
    int FitSize(FontCache& fonts, const Rect& rect, const TextLayoutOptions& options);

    int shownSize_ = 0;
    std::string fitText_;
    float fitW_ = -1, fitH_ = -1;
    int fitFor_ = 0;
    std::vector<GlyphQuad> glyphQuads_;
    std::size_t glyphMeshVertices_ = 0;
    // The last layout and the line of each of its glyphs, kept while the text and what it is laid
    // out with stay the same: most texts change far more rarely than they are drawn.
    std::string layoutText_;
    const FontFace* layoutFace_ = nullptr;
    TextLayoutOptions layoutOptions_;
    TextBlock layout_;
    std::vector<int> layoutLines_;
};

}  // namespace Norq
