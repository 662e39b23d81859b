#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/TextMesh.h"

struct SDL_Renderer;
typedef struct _TTF_Font TTF_Font;

namespace Norq {

class Texture;

enum class FontStyle { Normal, Bold };

// The pages that every face of one cache rasterises its glyphs into, packed in shelves of similar
// heights; a page is added when the last one is full. One set for all sizes, styles and tints keeps
// the memory to what the glyphs need, not a page per face.
class GlyphAtlas {
public:
    explicit GlyphAtlas(SDL_Renderer* renderer);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    static constexpr int kPageSize = 1024;
    // A free box of w x h pixels: its page and top left corner; false when it cannot be had.
    bool Place(int w, int h, int& x, int& y, const Texture*& page);
    std::size_t pageCount() const { return pages_.size(); }

private:
    struct Page;
    bool PlaceOn(Page& p, int w, int h, int& x, int& y);

    SDL_Renderer* renderer_;
    std::vector<std::unique_ptr<Page>> pages_;
};

// One open font file at one style and outline, shared by every size of it: a size is set on it only
// while a glyph of that size is rasterised or measured, so the font's tables and shaping data are held
// once rather than once per size.
struct FontSource {
    TTF_Font* font = nullptr;
    int size = 0;  // the size the font is set to now
};

// One size of the game's typeface (DejaVu Sans). Glyphs are rasterised once, white, into the shared
// atlas; the colour comes from the vertices, so every colour of a size shares its glyphs. Breaking a
// text into lines needs only advances, which rasterise nothing.
class FontFace {
public:
    struct Glyph {
        const Texture* page = nullptr;
        int width = 0, height = 0;  // of the glyph's box, which starts at the pen and the line top
        int offsetX = 0;            // where the box starts relative to the pen (glyphs reaching left)
        int advance = 0;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    };

    FontFace(GlyphAtlas& atlas, FontSource& source, int size, bool bold);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    int size() const { return size_; }
    bool bold() const { return bold_; }
    int height() const { return height_; }
    int lineSkip() const { return lineSkip_; }
    const Glyph& GetGlyph(char32_t codepoint);
    // How far the pen moves over a glyph, without rasterising it.
    int Advance(char32_t codepoint);
    // The same glyph drawn in one colour (0xRRGGBB), so that it goes out without colour modulation,
    // which the software renderer pays for on every pixel. Null for white (the plain glyph is white)
    // and once a face has seen kMaxTints colours (a text whose colour is animated).
    const Glyph* GetTintedGlyph(char32_t codepoint, std::uint32_t rgb);
    static constexpr int kMaxTints = 12;
    int Kerning(char32_t left, char32_t right) const;

private:
    struct Entry {
        Glyph glyph;
        bool drawn = false;  // false: only its advance is known yet
    };
    void Render(char32_t codepoint, std::uint32_t rgb, Glyph& g);
    TTF_Font* Use() const;

    GlyphAtlas& atlas_;
    FontSource& source_;
    int size_;
    bool bold_;
    int height_ = 0;
    int lineSkip_ = 0;
    std::unordered_map<char32_t, Entry> glyphs_;
    std::unordered_map<std::uint64_t, Glyph> tinted_;
    std::vector<std::uint32_t> tints_;
    mutable std::unordered_map<std::uint64_t, int> kerning_;
};

// Laid-out text: one textured quad per visible glyph, in text units with y up.
struct TextBlock {
    struct Quad {
        const Texture* page = nullptr;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // left, bottom, right, top
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        char32_t codepoint = 0;
    };
    std::vector<Quad> quads;
    float width = 0;   // the widest line
    float height = 0;  // all lines
    int lineCount = 0;
};

struct TextLayoutOptions {
    TextAnchor alignment = TextAnchor::UpperLeft;
    // With a box (both > 0) the text is placed inside the box (0,0)-(width,height) by the alignment;
    // without, the alignment's point of the text block sits at (0,0).
    float boxWidth = 0;
    float boxHeight = 0;
    bool wrap = false;  // break lines at spaces to fit boxWidth
    float lineSpacing = 1;
    bool operator==(const TextLayoutOptions&) const = default;
};

// Keeps the open faces by size and style. Without the font file, Get returns null and texts are
// not drawn (reported once).
class FontCache {
public:
    explicit FontCache(SDL_Renderer* renderer);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // With outline > 0, a face whose glyphs are the outlines of that many pixels around the plain
    // face's glyphs: each outline glyph is 2 * outline larger and starts outline pixels further out.
    FontFace* Get(int pixelSize, FontStyle style = FontStyle::Normal, int outline = 0);

    static std::string FontPath(FontStyle style);
    static TextBlock Layout(FontFace& face, std::string_view utf8, const TextLayoutOptions& options);
    static std::u32string DecodeUtf8(std::string_view utf8);
    const GlyphAtlas& atlas() const { return atlas_; }

private:
    SDL_Renderer* renderer_;
    GlyphAtlas atlas_;
    std::map<std::tuple<int, int>, std::unique_ptr<FontSource>> sources_;  // by style and outline
    std::map<std::tuple<int, int, int>, std::unique_ptr<FontFace>> faces_;
    bool reportedMissing_ = false;
    // Unknown until the first face is asked for; a failed start is reported once.
    std::optional<bool> ttfReady_;
};

}  // namespace Norq
