/*
 * Turns UTF-8 text into textured quads. FontCache::Get supplies a face for a size, style and
 * outline; the face draws each glyph with SDL_ttf when first needed and packs it into atlas pages
 * shared by all faces of the cache. Layout decodes the text, breaks it into lines using advances
 * and kerning alone, then places the glyph quads with y pointing up. Faces of the same style and
 * outline share one open font whose size is switched back and forth, so calls that depend on size
 * must go through FontFace::Use.
 */
#include "platform/FontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/Log.h"
#include "platform/TextureCache.h"

namespace Norq {

namespace {
constexpr int kPageSize = GlyphAtlas::kPageSize;
constexpr int kPadding = 1;

bool StartTtf() {
    // An SDL_ttf that is already running is used as it is, without a second TTF_Init.
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    Log::Error(std::string("Text drawing could not start: ") + TTF_GetError());
    return false;
}
}  // namespace

// One atlas texture, filled in horizontal shelves. A shelf's height is fixed by the glyph that
// opened it, and its x is the next free column.
struct GlyphAtlas::Page {
    struct Shelf {
        int y, height, x;
    };
    std::unique_ptr<Texture> texture;
    std::vector<Shelf> shelves;
    int top = 0;  // where the next shelf starts
};

GlyphAtlas::GlyphAtlas(SDL_Renderer* renderer) : renderer_(renderer) {}
// Defined here, where Page is a complete type, as destroying the pages requires.
GlyphAtlas::~GlyphAtlas() = default;

bool GlyphAtlas::PlaceOn(Page& p, int w, int h, int& x, int& y) {
    // The lowest shelf that is tall enough without wasting more than a third of its height.
    for (Page::Shelf& s : p.shelves) {
        // For h = 20 this accepts shelves 20 to 28 high (20 + 6 + 2). Taller ones are left for
        // bigger glyphs.
        if (s.height < h || s.height > h + h / 3 + 2) continue;
        if (s.x + w + kPadding > kPageSize) continue;
        x = s.x;
        y = s.y;
        s.x += w + kPadding;
        return true;
    }
    if (p.top + h + kPadding > kPageSize) return false;
    // With w = 10 and padding 1 the glyph covers columns 1 to 10 and the next one starts at 12,
    // leaving a free column between them.
    p.shelves.push_back(Page::Shelf{p.top, h, kPadding + w + kPadding});
    x = kPadding;
    y = p.top;
    p.top += h + kPadding;
    return true;
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y, const Texture*& page) {
    // Refuses what even an empty page could not hold, before a page is made for it. PlaceOn does
    // not test the width when it opens a shelf, so it relies on this check.
    if (w + 2 * kPadding > kPageSize || h + 2 * kPadding > kPageSize) return false;
    for (auto& p : pages_)
        if (PlaceOn(*p, w, h, x, y)) {
            page = p->texture.get();
            return true;
        }
    SDL_Texture* tex =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kPageSize, kPageSize);
    if (!tex) return false;
    // Transparent white rather than transparent black, so filtering at the edge of a white glyph
    // does not pull in dark colour.
    std::vector<Uint32> clear(static_cast<std::size_t>(kPageSize) * kPageSize, 0x00ffffffu);
    SDL_UpdateTexture(tex, nullptr, clear.data(), kPageSize * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    auto p = std::make_unique<Page>();
    p->top = kPadding;
    p->texture = std::make_unique<Texture>(tex, kPageSize, kPageSize, "glyphs#" + std::to_string(pages_.size()));
    pages_.push_back(std::move(p));
    if (!PlaceOn(*pages_.back(), w, h, x, y)) return false;
    // The texture is held by pointer, so the address kept in a glyph stays valid when pages_
    // grows.
    page = pages_.back()->texture.get();
    return true;
}

FontFace::FontFace(GlyphAtlas& atlas, FontSource& source, int size, bool bold)
    : atlas_(atlas), source_(source), size_(size), bold_(bold) {
    // Both heights are read after Use has set this face's size; another face may have left the
    // shared font at a different one.
    if (TTF_Font* font = Use()) {
        height_ = TTF_FontHeight(font);
        lineSkip_ = TTF_FontLineSkip(font);
    }
}

FontFace::~FontFace() = default;

TTF_Font* FontFace::Use() const {
    // If a 16 pixel and a 24 pixel face take turns, each call switches the size; repeated calls
    // from one face cost nothing.
    if (source_.size != size_ && source_.font) {
        if (TTF_SetFontSize(source_.font, size_) != 0) {
            Log::Error(std::string("Font size could not be set: ") + TTF_GetError());
            // Unknown now: the next face to use it sets its own size again.
            source_.size = 0;
            // Size 0 matches no face from Get, whose sizes start at 4, so the next Use tries
            // again.
            return source_.font;
        }
        source_.size = size_;
    }
    return source_.font;
}

const FontFace::Glyph& FontFace::GetGlyph(char32_t cp) {
    // This reference is held across the nested GetGlyph below, which may insert, so glyphs_ must
    // be a map that keeps references valid on insertion.
    Entry& e = glyphs_[cp];
    if (e.drawn) return e.glyph;
    // An entry may exist with only its advance, made by Advance, hence the separate flag. It is
    // set before drawing, so a glyph that fails to draw is not tried again.
    e.drawn = true;
    // A missing character borrows the glyph of '?'. The question mark itself is exempt, which ends
    // the recursion.
    if (cp != U'?' && !TTF_GlyphIsProvided32(source_.font, static_cast<Uint32>(cp))) {
        e.glyph = GetGlyph(U'?');
        return e.glyph;
    }
    e.glyph = Glyph{};
    Render(cp, 0xffffffu, e.glyph);
    return e.glyph;
}

// Gives the pen movement without drawing, so measuring and breaking lines use no atlas space. A
// failed metrics call is remembered as 0.
int FontFace::Advance(char32_t cp) {
    if (auto it = glyphs_.find(cp); it != glyphs_.end()) return it->second.glyph.advance;
    if (cp != U'?' && !TTF_GlyphIsProvided32(source_.font, static_cast<Uint32>(cp))) {
        const int a = Advance(U'?');
        glyphs_[cp].glyph.advance = a;
        return a;
    }
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(Use(), static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &advance) != 0) advance = 0;
    glyphs_[cp].glyph.advance = advance;
    return advance;
}

// Returns a copy drawn in the given colour, or null for white and for new colours once kMaxTints
// are in use. The limit counts colours, not glyphs: a colour already admitted can go on adding
// characters.
const FontFace::Glyph* FontFace::GetTintedGlyph(char32_t cp, std::uint32_t rgb) {
    rgb &= 0xffffffu;
    if (rgb == 0xffffffu) return nullptr;
    // Colour in the upper half, character in the lower: 0xff0000 with 'A' (0x41) gives
    // 0x00ff000000000041.
    const std::uint64_t key = (static_cast<std::uint64_t>(rgb) << 32) | static_cast<std::uint32_t>(cp);
    if (auto it = tinted_.find(key); it != tinted_.end()) return &it->second;
    if (std::find(tints_.begin(), tints_.end(), rgb) == tints_.end()) {
        if (static_cast<int>(tints_.size()) >= kMaxTints) return nullptr;
        tints_.push_back(rgb);
    }
    Glyph& g = tinted_[key];
    const char32_t shown =
        cp == U'?' || TTF_GlyphIsProvided32(source_.font, static_cast<Uint32>(cp)) ? cp : U'?';
    Render(shown, rgb, g);
    return &g;
}

void FontFace::Render(char32_t cp, std::uint32_t rgb, Glyph& g) {
    const Uint32 ch = static_cast<Uint32>(cp);
    TTF_Font* font = Use();
    const SDL_Color color{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                          static_cast<Uint8>(rgb), 255};
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, ch, &minx, &maxx, &miny, &maxy, &advance) != 0) return;
    // Set before anything can fail in drawing, so a glyph without a picture still moves the pen.
    // The page is set only once the pixels have a place, and Layout draws no quad without it.
    g.advance = advance;
    // Only a negative left bearing shifts the quad: minx -2 gives -2, minx 3 gives 0.
    g.offsetX = std::min(minx, 0);
    if (maxx <= minx || maxy <= miny) return;  // a space: advance only
    SDL_Surface* s = TTF_RenderGlyph32_Blended(font, ch, color);
    if (!s) return;
    // Converted to the page's pixel format, because SDL_UpdateTexture copies the bytes without
    // converting them.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!argb) return;
    int x = 0, y = 0;
    const Texture* page = nullptr;
    if (atlas_.Place(argb->w, argb->h, x, y, page)) {
        SDL_Rect r{x, y, argb->w, argb->h};
        SDL_UpdateTexture(page->native(), &r, argb->pixels, argb->pitch);
        g.page = page;
        g.width = argb->w;
        g.height = argb->h;
        g.u0 = static_cast<float>(x) / kPageSize;
        g.v0 = static_cast<float>(y) / kPageSize;
        g.u1 = static_cast<float>(x + argb->w) / kPageSize;
        g.v1 = static_cast<float>(y + argb->h) / kPageSize;
    }
    SDL_FreeSurface(argb);
}

int FontFace::Kerning(char32_t left, char32_t right) const {
    // Kept, so that laying out a text does not set the shared font's size back and forth.
    const std::uint64_t key = static_cast<std::uint64_t>(left) << 32 | static_cast<std::uint32_t>(right);
    if (auto it = kerning_.find(key); it != kerning_.end()) return it->second;
    const int k = TTF_GetFontKerningSizeGlyphs32(Use(), static_cast<Uint32>(left), static_cast<Uint32>(right));
    kerning_.emplace(key, k);
    return k;
}

FontCache::FontCache(SDL_Renderer* renderer) : renderer_(renderer), atlas_(renderer) {}

FontCache::~FontCache() {
    // Faces refer to their sources, so they go first. The fonts are closed by hand, and only while
    // SDL_ttf is still running.
    faces_.clear();
    for (auto& [key, source] : sources_)
        if (source->font && TTF_WasInit()) TTF_CloseFont(source->font);
    sources_.clear();
}

std::string FontCache::FontPath(FontStyle style) {
    const char* env = std::getenv(style == FontStyle::Bold ? "NORQ_FONT_BOLD" : "NORQ_FONT");
    // A variable that is set but empty counts as unset.
    if (env && *env) return env;
    return style == FontStyle::Bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                    : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

FontFace* FontCache::Get(int pixelSize, FontStyle style, int outline) {
    // Clamped before the key is built, so sizes 2 and 4 share one face.
    pixelSize = std::clamp(pixelSize, 4, 256);
    outline = std::clamp(outline, 0, 16);
    const auto key = std::make_tuple(pixelSize, static_cast<int>(style), outline);
    if (auto it = faces_.find(key); it != faces_.end()) return it->second.get();
    if (!ttfReady_) ttfReady_ = StartTtf();
    if (!*ttfReady_) return nullptr;
    auto& source = sources_[std::make_tuple(static_cast<int>(style), outline)];
    if (!source) {
        source = std::make_unique<FontSource>();
        const std::string path = FontPath(style);
        source->font = TTF_OpenFont(path.c_str(), pixelSize);
        // Without a bold font the normal one serves, still stored under the bold key.
        if (!source->font && style == FontStyle::Bold)
            source->font = TTF_OpenFont(FontPath(FontStyle::Normal).c_str(), pixelSize);
        if (!source->font) {
            if (!reportedMissing_)
                Log::Error("Font could not be opened: " + path + " (install fonts-dejavu-core): " + TTF_GetError());
            reportedMissing_ = true;
        } else {
            source->size = pixelSize;
            TTF_SetFontHinting(source->font, TTF_HINTING_LIGHT);
            // The outline is set on the font itself, which is why it is part of the source key
            // while the size is not.
            if (outline > 0) TTF_SetFontOutline(source->font, outline);
        }
    }
    // The entry is made even when the font did not open, so later calls find null here and do not
    // try the file again.
    auto& slot = faces_[key];
    if (source->font) slot = std::make_unique<FontFace>(atlas_, *source, pixelSize, style == FontStyle::Bold);
    return slot.get();
}

std::u32string FontCache::DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length; 0 marks a byte that cannot start a character. For C3 A9
        // the length is 2 and the bits 3 and 0x29 join to 0xE9.
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1f) : len == 3 ? (c & 0x0f) : (c & 0x07);
        bool ok = len > 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 0x2) ok = false;
            cp = (cp << 6) | (cc & 0x3f);
        }
        if (!ok || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) {
            out.push_back(0xfffd);
            // Moves on by one byte only, so a valid character right after a broken sequence is
            // still read.
            i += 1;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

namespace {
struct Line {
    std::size_t begin, end;  // in the code points
    float width;
};

// Adds kerning only between neighbours inside the range, so three characters give three advances
// and two kernings, and an empty range gives 0.
float Measure(FontFace& face, const std::u32string& t, std::size_t b, std::size_t e) {
    float w = 0;
    for (std::size_t i = b; i < e; ++i) {
        w += face.Advance(t[i]);
        if (i + 1 < e) w += face.Kerning(t[i], t[i + 1]);
    }
    return w;
}

void BreakLines(FontFace& face, const std::u32string& t, const TextLayoutOptions& o,
                std::vector<Line>& lines) {
    std::size_t start = 0;
    // Runs one step past the end to close the last paragraph. Empty text therefore gives one empty
    // line, and "a\n" gives two lines.
    for (std::size_t i = 0; i <= t.size(); ++i) {
        if (i < t.size() && t[i] != U'\n') continue;
        std::size_t b = start;
        const std::size_t e = i;
        if (!o.wrap || o.boxWidth <= 0) {
            lines.push_back({b, e, Measure(face, t, b, e)});
        } else {
            // Greedy: as many words as fit; a word longer than the box is cut between letters.
            while (b < e) {
                std::size_t lastBreak = std::u32string::npos;
                float w = 0;
                std::size_t j = b;
                for (; j < e; ++j) {
                    const float adv =
                        face.Advance(t[j]) + (j > b ? face.Kerning(t[j - 1], t[j]) : 0);
                    if (t[j] == U' ') lastBreak = j;
                    // A space may hang over the edge without forcing a break, and j > b lets at
                    // least one character through, so each pass moves on.
                    if (w + adv > o.boxWidth && j > b && t[j] != U' ') break;
                    w += adv;
                }
                if (j >= e) {
                    lines.push_back({b, e, Measure(face, t, b, e)});
                    break;
                }
                // With a box of 50 and 10 per character, "hello world" stops at 'w' and is cut at
                // the space, giving "hello" and "world"; "abcdefg" has no space and is cut into
                // "abcde" and "fg".
                std::size_t cut = (lastBreak != std::u32string::npos && lastBreak > b) ? lastBreak : j;
                std::size_t lineEnd = cut;
                while (lineEnd > b && t[lineEnd - 1] == U' ') --lineEnd;
                lines.push_back({b, lineEnd, Measure(face, t, b, lineEnd)});
                b = cut;
                while (b < e && t[b] == U' ') ++b;
            }
            // Keeps a line for an empty paragraph; a paragraph used up by trailing spaces gets no
            // extra one.
            if (b == e && start == e) lines.push_back({b, e, 0});
        }
        start = i + 1;
    }
}

// 0 left/bottom, 0.5 centre, 1 right/top.
float AnchorX(TextAnchor a) {
    // Relies on the anchors being numbered in rows of three, left to right and top row first:
    // value 5 gives x = 1 and y = 0.5.
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
float AnchorY(TextAnchor a) {
    return 1.0f - static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}
}  // namespace

TextBlock FontCache::Layout(FontFace& face, std::string_view utf8, const TextLayoutOptions& o) {
    TextBlock block;
    const std::u32string t = DecodeUtf8(utf8);
    std::vector<Line> lines;
    BreakLines(face, t, o, lines);
    const float skip = face.lineSkip() * (o.lineSpacing > 0 ? o.lineSpacing : 1);
    block.lineCount = static_cast<int>(lines.size());
    // Three lines with a skip of 20 and a face height of 18 are 2 * 20 + 18 = 58 high.
    block.height = lines.empty() ? 0 : skip * (lines.size() - 1) + face.height();
    for (const Line& l : lines) block.width = std::max(block.width, l.width);

    const float ax = AnchorX(o.alignment), ay = AnchorY(o.alignment);
    // Both sides are needed: a width alone still wraps the text, but the lines are then aligned
    // around x = 0.
    const bool boxed = o.boxWidth > 0 && o.boxHeight > 0;
    // The top of the first line, and the horizontal reference the lines are aligned to.
    const float top = boxed ? o.boxHeight - (o.boxHeight - block.height) * (1 - ay) : block.height * (1 - ay);
    const float refX = boxed ? o.boxWidth * ax : 0;

    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        float pen = refX - l.width * ax;
        const float lineTop = top - skip * li;
        for (std::size_t i = l.begin; i < l.end; ++i) {
            const FontFace::Glyph& g = face.GetGlyph(t[i]);
            if (g.page) {
                TextBlock::Quad q;
                q.page = g.page;
                q.x0 = pen + g.offsetX;
                q.x1 = q.x0 + g.width;
                q.y1 = lineTop;
                q.y0 = lineTop - g.height;
                q.u0 = g.u0;
                q.v0 = g.v0;
                q.u1 = g.u1;
                q.v1 = g.v1;
                // The character from the text, even where '?' was drawn in its place.
                q.codepoint = t[i];
                block.quads.push_back(q);
            }
            pen += g.advance;
            // Must add up as Measure does, or the pen would drift from the width used for
            // alignment.
            if (i + 1 < l.end) pen += face.Kerning(t[i], t[i + 1]);
        }
    }
    return block;
}

}  // namespace Norq
