/*
 * Turns asset pictures and sprites' own pixels into SDL textures, and frees the pixels of asset
 * pictures that have gone unused. Asset pictures pass through LoadSurface and FromSurface once per
 * name and size, and a failure is remembered as a null entry. Drawing calls Texture::native(),
 * which stamps the current frame and reloads freed pixels through Restore, while NextFrame
 * advances that clock and sweeps through LetGoUnseen. Hold links sprites to pictures so that a
 * living sprite blocks the sweep. Textures belong to the SDL renderer, so the cache has to be
 * destroyed before it.
 */
#include "platform/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/Assets.h"
#include "platform/Log.h"

namespace Norq {

Texture::Texture(SDL_Texture* native, int width, int height, std::string key, bool opaque,
                 std::vector<bool> emptyTiles)
    : native_(native),
      width_(width),
      height_(height),
      key_(std::move(key)),
      opaque_(opaque),
      emptyTiles_(std::move(emptyTiles)) {
    // Worked out once here so that a copy can skip the tile lookup for pictures without a hollow
    // block.
    hasEmptyTiles_ = std::find(emptyTiles_.begin(), emptyTiles_.end(), true) != emptyTiles_.end();
}

Texture::~Texture() {
    // Null after LetGoUnseen has freed the pixels and nothing has drawn the picture since.
    if (native_) SDL_DestroyTexture(native_);
}

// Const for callers, yet it stamps lastUsed_ and may reload, which is why those fields are
// mutable. Call it for each draw rather than keeping the result, because a sweep destroys the SDL
// texture behind it. Without an owner (generated pictures, the white one, or a failed reload) it
// returns native_ as it is, possibly null.
SDL_Texture* Texture::native() const {
    if (owner_) {
        lastUsed_ = owner_->frame_;
        if (!native_) owner_->Restore(*this);
    }
    return native_;
}

TextureCache::TextureCache(SDL_Renderer* renderer, bool readablePixels)
    : renderer_(renderer), readablePixels_(readablePixels) {}

// Locks just to learn the address, then unlocks and hands the pointer out for later reading. That
// holds for renderers whose streaming textures stay in place, which is what ReadableInPlace tests.
// The pointer dies with the texture.
const std::uint32_t* TextureCache::PixelsOf(SDL_Texture* texture, int& pitchBytes) {
    void* px = nullptr;
    int pitch = 0;
    if (!texture || SDL_LockTexture(texture, nullptr, &px, &pitch) != 0) return nullptr;
    SDL_UnlockTexture(texture);
    pitchBytes = pitch;
    return static_cast<const std::uint32_t*>(px);
}

SDL_Texture* TextureCache::UploadReadable(SDL_Renderer* renderer, const void* argb, int width, int height,
                                          int pitchBytes, const std::uint32_t*& pixels, int& pitch) {
    pixels = nullptr;
    pitch = 0;
    SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    // The update comes before PixelsOf, so the address is taken after the pixels are in. If either
    // step fails the texture is destroyed, and callers fall back to an ordinary one.
    if (tex && (SDL_UpdateTexture(tex, nullptr, argb, pitchBytes) != 0 || !(pixels = PixelsOf(tex, pitch)))) {
        SDL_DestroyTexture(tex);
        tex = nullptr;
        pixels = nullptr;
    }
    return tex;
}

// Beyond the software flag, it writes a pattern and reads it back. Two locks must give the same
// address and pitch, and both rows must match byte for byte.
bool TextureCache::ReadableInPlace(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return false;
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 3, 2);
    if (!t) return false;
    const std::uint32_t pattern[6] = {0x80112233u, 0xff445566u, 0x00778899u, 0x12abcdefu, 0xfffedcbau, 0x01020304u};
    // Three pixels of four bytes make a source row of 12 bytes. The texture's own pitch may be
    // larger, so the check below steps by pitch and compares 12 bytes per row.
    bool ok = SDL_UpdateTexture(t, nullptr, pattern, 12) == 0;
    int pitch = 0, again = 0;
    const std::uint32_t* px = ok ? PixelsOf(t, pitch) : nullptr;
    ok = px && pitch >= 12 && PixelsOf(t, again) == px && again == pitch;
    for (int y = 0; ok && y < 2; ++y)
        ok = std::memcmp(reinterpret_cast<const std::uint8_t*>(px) + y * pitch, pattern + 3 * y, 12) == 0;
    SDL_DestroyTexture(t);
    return ok;
}

TextureCache::~TextureCache() {
    Clear();
}

// Destroys every Texture handed out so far, so no caller may keep a pointer across it. releases_
// goes up because new pictures can land on the old addresses.
void TextureCache::Clear() {
    ++releases_;
    sources_.clear();
    byKey_.clear();
    generated_.clear();
    white_.reset();
}

namespace {
// Reads the alpha of a 32-bit surface with an alpha channel: whether every pixel is fully opaque,
// and which blocks of Texture::kTile pixels are fully transparent.
struct Coverage {
    // The defaults are the cautious answer: not opaque and no known empty tiles, so the whole
    // picture is blended.
    bool opaque = false;
    std::vector<bool> emptyTiles;
};

Coverage ReadCoverage(SDL_Surface* s) {
    Coverage c;
    // Without an alpha mask every pixel counts as opaque. With alpha in a pixel size other than
    // four bytes, nothing is measured and the defaults stand.
    if (!s->format->Amask || s->format->BytesPerPixel != 4) {
        c.opaque = !s->format->Amask;
        return c;
    }
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return c;
    if (s->format->Amask == 0xff000000u) {
        c.emptyTiles = TextureCache::MeasureCoverage(static_cast<const std::uint32_t*>(s->pixels), s->w, s->h,
                                                     s->pitch, c.opaque);
    } else {
        // Same measurement as MeasureCoverage, but for alpha that is not in the top byte, so the
        // masked value is compared with the whole mask instead of 0xff.
        const int t = Texture::kTile;
        const int columns = (s->w + t - 1) / t, rows = (s->h + t - 1) / t;
        c.emptyTiles.assign(static_cast<std::size_t>(columns) * rows, true);
        c.opaque = true;
        const Uint32 mask = s->format->Amask;
        for (int y = 0; y < s->h; ++y) {
            const auto* row =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x) {
                const Uint32 a = row[x] & mask;
                if (a != mask) c.opaque = false;
                if (a) c.emptyTiles[static_cast<std::size_t>(y / t) * columns + x / t] = false;
            }
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return c;
}

}  // namespace

// Starts from "opaque" and "all tiles empty" and lets each pixel disprove them. Only the top byte
// is read, so ARGB and ABGR pixels both work.
std::vector<bool> TextureCache::MeasureCoverage(const std::uint32_t* pixels, int width, int height,
                                                int pitchBytes, bool& opaque) {
    const int t = Texture::kTile;
    // Rounds up so that a partial block at the edge gets its own tile. At width 70 this gives 101
    // / 32 = 3 columns, and the pixel at x 69, y 40 falls in column 2, row 1, index 1 * 3 + 2 = 5.
    const int columns = (width + t - 1) / t, rows = (height + t - 1) / t;
    std::vector<bool> empty(static_cast<std::size_t>(columns) * rows, true);
    opaque = true;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const Uint8*>(pixels) +
                                                                  static_cast<std::ptrdiff_t>(y) * pitchBytes);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t a = row[x] >> 24;
            if (a != 0xff) opaque = false;
            if (a) empty[static_cast<std::size_t>(y / t) * columns + x / t] = false;
        }
    }
    return empty;
}

namespace {
// Only s is lowered, so the suffix must be given in lower case: "A.SVG" matches ".svg". The cast
// keeps tolower defined for bytes above 127.
bool EndsWith(const std::string& s, const char* suffix) {
    const std::size_t n = std::strlen(suffix);
    if (s.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
    return true;
}
}  // namespace

SDL_Surface* TextureCache::LoadSurface(const std::string& assetName, int width, int height,
                                       std::string* error) {
    auto fail = [&](const std::string& why) -> SDL_Surface* {
        if (error) *error = why;
        return nullptr;
    };
    if (!Assets::IsSafeName(assetName)) return fail("Texture name is not an asset name: " + assetName);
    const std::string path = Assets::Find(assetName);
    if (path.empty()) return fail("Texture not found: " + assetName);
    SDL_Surface* loaded = nullptr;
    // An SVG is rasterised at the requested size rather than stretched afterwards. With both sizes
    // 0 it takes the plain path and its declared size.
    if (EndsWith(assetName, ".svg") && (width > 0 || height > 0)) {
        SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
        if (!rw) return fail("Texture could not be opened: " + assetName + ": " + SDL_GetError());
        loaded = IMG_LoadSizedSVG_RW(rw, width, height);
        // The sized SVG loader leaves the stream open, so it is closed here whether or not the
        // load worked.
        SDL_RWclose(rw);
    } else {
        loaded = IMG_Load(path.c_str());
    }
    if (!loaded) return fail("Texture could not be read: " + assetName + ": " + IMG_GetError());
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return fail("Texture could not be converted: " + assetName + ": " + SDL_GetError());
    // A picture asked for at another size (a raster picture, or a drawing whose own proportions
    // differ) is scaled here once, smoothly, so that drawing it is a plain copy.
    if (width > 0 && height > 0 && (argb->w != width || argb->h != height)) {
        // Reached only when both sizes are given; a raster picture asked for with one size keeps
        // its own. If this surface cannot be made, the unscaled picture is returned.
        SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (scaled) {
            if (SDL_SoftStretchLinear(argb, nullptr, scaled, nullptr) != 0) {
                // Blending is turned off so that the fallback copies alpha as it is, instead of
                // mixing the picture into the blank target.
                SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE);
                SDL_BlitScaled(argb, nullptr, scaled, nullptr);
            }
            SDL_FreeSurface(argb);
            argb = scaled;
        }
    }
    return argb;
}

// Decodes the whole picture on each call and caches nothing, so keep it out of per-frame code. On
// failure width and height are left untouched.
bool TextureCache::ImageSize(const std::string& assetName, int& width, int& height) {
    SDL_Surface* s = LoadSurface(assetName, 0, 0, nullptr);
    if (!s) return false;
    width = s->w;
    height = s->h;
    SDL_FreeSurface(s);
    return true;
}

SDL_Texture* TextureCache::Upload(SDL_Surface* surface, const std::uint32_t*& pixels, int& pitch) {
    pixels = nullptr;
    pitch = 0;
    SDL_Texture* tex = nullptr;
    if (readablePixels_ && surface->format->format == SDL_PIXELFORMAT_ARGB8888)
        tex = UploadReadable(renderer_, surface->pixels, surface->w, surface->h, surface->pitch, pixels, pitch);
    // Falls back to a plain texture when a readable one is not wanted or cannot be made; pixels
    // then stays null.
    return tex ? tex : SDL_CreateTextureFromSurface(renderer_, surface);
}

// Takes ownership of the surface and frees it on both paths, after size and coverage have been
// read from it.
const Texture* TextureCache::FromSurface(SDL_Surface* surface, const std::string& key, const std::string& asset,
                                         int width, int height) {
    const std::uint32_t* pixels = nullptr;
    int pitch = 0;
    SDL_Texture* tex = Upload(surface, pixels, pitch);
    const int w = surface->w, h = surface->h;
    Coverage coverage = ReadCoverage(surface);
    SDL_FreeSurface(surface);
    if (!tex) {
        Log::Error("Texture could not be uploaded: " + key + ": " + SDL_GetError());
        // The null entry makes later Load calls return null at once, without another read or log
        // line.
        byKey_[key] = nullptr;
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    auto& slot = byKey_[key];
    slot = std::make_unique<Texture>(tex, w, h, key, coverage.opaque, std::move(coverage.emptyTiles));
    if (pixels) slot->SetPixels(pixels, pitch);
    slot->owner_ = this;
    slot->lastUsed_ = frame_;
    // Keeps the size asked for, not the size obtained, so that Restore repeats exactly the same
    // load. The Texture's address is a stable key because the map holds it by unique_ptr.
    Source& source = sources_[slot.get()];
    source.asset = asset;
    source.width = width;
    source.height = height;
    return slot.get();
}

const Texture* TextureCache::Load(const std::string& assetName, int width, int height) {
    // The requested size is part of the key: "a.png@0x0" and "a.png@64x64" are separate pictures
    // even if the file is 64 by 64.
    const std::string key = assetName + "@" + std::to_string(width) + "x" + std::to_string(height);
    if (auto it = byKey_.find(key); it != byKey_.end()) {
        // Asking counts as use, so a picture fetched but not yet drawn is not swept early. Its
        // pixels may still be absent here; native() brings them back.
        if (it->second) it->second->lastUsed_ = frame_;
        return it->second.get();
    }
    std::string error;
    SDL_Surface* s = LoadSurface(assetName, width, height, &error);
    if (!s) {
        Log::Error(error);
        byKey_[key] = nullptr;
        return nullptr;
    }
    return FromSurface(s, key, assetName, width, height);
}

void TextureCache::Restore(const Texture& texture) {
    auto it = sources_.find(&texture);
    Texture& t = const_cast<Texture&>(texture);
    // Tried once: a picture that cannot come back is reported and then drawn as nothing.
    t.owner_ = nullptr;
    if (it == sources_.end()) return;
    std::string error;
    SDL_Surface* s = LoadSurface(it->second.asset, it->second.width, it->second.height, &error);
    if (!s) {
        Log::Error(error);
        return;
    }
    const std::uint32_t* pixels = nullptr;
    int pitch = 0;
    // The Texture keeps its first size and coverage, so a picture that comes back at another size
    // is refused rather than drawn with stale measurements.
    SDL_Texture* tex = s->w == t.width_ && s->h == t.height_ ? Upload(s, pixels, pitch) : nullptr;
    SDL_FreeSurface(s);
    if (!tex) {
        Log::Error("Texture could not be loaded again: " + t.key_);
        return;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    t.native_ = tex;
    t.SetPixels(pixels, pitch);
    // Ownership returns only after success, which makes the picture eligible again for sweeping
    // and reloading.
    t.owner_ = this;
    t.lastUsed_ = frame_;
}

std::size_t TextureCache::LetGoUnseen(std::uint64_t unseenFrames) {
    std::size_t freed = 0;
    for (auto& [key, t] : byKey_) {
        // Skips failed loads, pictures already freed, those that cannot be reloaded, and recent
        // ones. Last used at frame 100 with a limit of 300, a picture is kept at frame 399 and may
        // go at 400.
        if (!t || !t->native_ || !t->owner_ || t->lastUsed_ + unseenFrames > frame_) continue;
        if (auto it = sources_.find(t.get()); it != sources_.end()) {
            auto& holders = it->second.holders;
            holders.erase(std::remove_if(holders.begin(), holders.end(), [](const auto& h) { return h.expired(); }),
                          holders.end());
            // A remembered address may later belong to a different sprite, so the next Hold must
            // check the list again.
            it->second.lastHolder = nullptr;
            if (!holders.empty()) continue;
        }
        SDL_DestroyTexture(t->native_);
        t->native_ = nullptr;
        // pixels_ pointed into the texture just destroyed, and the runs were measured from it, so
        // both are dropped. The Texture keeps its address, hence releases_ stays unchanged.
        t->SetPixels(nullptr, 0);
        freed += static_cast<std::size_t>(t->width_) * static_cast<std::size_t>(t->height_) * 4;
    }
    return freed;
}

std::size_t TextureCache::NextFrame() {
    ++frame_;
    // Sweeps on every 60th frame, so a picture last used at frame 100 becomes due at 400 and goes
    // at 420.
    if (frame_ % 60 != 0) return 0;
    return LetGoUnseen(kUnseenFrames);
}

// Counts four bytes per pixel, without row padding or the white picture.
std::size_t TextureCache::bytes() const {
    std::size_t n = 0;
    auto add = [&n](const Texture* t) {
        if (t && t->native_) n += static_cast<std::size_t>(t->width_) * static_cast<std::size_t>(t->height_) * 4;
    };
    for (const auto& [key, t] : byKey_) add(t.get());
    for (const Generated& g : generated_) add(g.texture.get());
    return n;
}

std::size_t TextureCache::loadedCount() const {
    std::size_t n = 0;
    for (const auto& [key, t] : byKey_) n += t && t->native_ ? 1 : 0;
    // Generated pictures have no owner and are never swept, so each entry holds pixels.
    return n + generated_.size();
}

const Texture* TextureCache::Get(const SpritePtr& sprite) {
    if (!sprite) return nullptr;
    if (!sprite->generated()) {
        const Texture* t = Get(*sprite);
        Hold(t, sprite);
        return t;
    }
    for (auto it = generated_.begin(); it != generated_.end();) {
        // Expiry is tested before the address, because a new sprite can be allocated where a dead
        // one was and would otherwise get its picture. Erasing destroys the Texture, so releases_
        // goes up. The walk stops at a match, leaving later entries for another call.
        if (it->sprite.expired()) {
            ++releases_;
            it = generated_.erase(it);
            continue;
        }
        if (it->raw == sprite.get()) return it->texture.get();
        ++it;
    }
    const Sprite& s = *sprite;
    // The uploads below read width * height pixels from this buffer, so a mismatch must stop here.
    if (s.width <= 0 || s.height <= 0 || s.pixels.size() != static_cast<std::size_t>(s.width) * s.height) {
        Log::Error("Sprite pixels do not match its size: " + s.name);
        return nullptr;
    }
    SDL_Texture* tex = nullptr;
    const std::uint32_t* readable = nullptr;
    int pitch = 0;
    if (readablePixels_) {
        // Kept readable in the output's own order, alpha and red swapping places with blue.
        std::vector<std::uint32_t> argb(s.pixels.size());
        for (std::size_t i = 0; i < argb.size(); ++i) {
            const std::uint32_t p = s.pixels[i];
            // Alpha and green stay while red and blue trade places: 0x80332211 becomes 0x80112233.
            argb[i] = (p & 0xff00ff00u) | ((p & 0xffu) << 16) | ((p >> 16) & 0xffu);
        }
        tex = UploadReadable(renderer_, argb.data(), s.width, s.height, s.width * 4, readable, pitch);
    }
    if (!tex) {
        // Red in the lowest byte of each packed value.
        tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, s.width, s.height);
        if (!tex) {
            Log::Error("Texture could not be created for sprite " + s.name + ": " + SDL_GetError());
            return nullptr;
        }
        SDL_UpdateTexture(tex, nullptr, s.pixels.data(), s.width * 4);
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    bool opaque = false;
    // The sprite's original order will do here, since alpha is in the top byte either way.
    std::vector<bool> empty = MeasureCoverage(s.pixels.data(), s.width, s.height, s.width * 4, opaque);
    generated_.push_back(Generated{sprite, sprite.get(),
                                   std::make_unique<Texture>(tex, s.width, s.height, s.name, opaque, std::move(empty))});
    if (readable) generated_.back().texture->SetPixels(readable, pitch);
    return generated_.back().texture.get();
}

void TextureCache::Hold(const Texture* texture, const SpritePtr& sprite) {
    if (!texture || texture->owner_ != this) return;
    auto it = sources_.find(texture);
    // Drawing the same sprite repeatedly ends here, without scanning the list. lastHolder is
    // compared as an address and never dereferenced.
    if (it == sources_.end() || it->second.lastHolder == sprite.get()) return;
    Source& s = it->second;
    s.lastHolder = sprite.get();
    // Sprites that are gone go on the way, so that pictures whose sprites are made anew stay cheap.
    s.holders.erase(std::remove_if(s.holders.begin(), s.holders.end(), [](const auto& h) { return h.expired(); }),
                    s.holders.end());
    // Neither pointer ordering before the other means both share one owner, so the sprite is
    // already listed.
    for (const auto& h : s.holders)
        if (!h.owner_before(sprite) && !sprite.owner_before(h)) return;
    s.holders.push_back(sprite);
}

const Texture* TextureCache::Get(const Sprite& sprite) {
    // A generated picture is tracked by a weak pointer to its sprite, which a plain reference
    // cannot supply.
    if (sprite.generated()) {
        Log::Error("A made picture needs its shared sprite to be drawn: " + sprite.name);
        return nullptr;
    }
    if (sprite.path.empty()) return nullptr;
    return Load(sprite.path, sprite.width, sprite.height);
}

const Texture* TextureCache::White() {
    if (!white_) {
        SDL_Texture* tex =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
        // Nothing is remembered on failure, so the next call tries again.
        if (!tex) return nullptr;
        const Uint32 px = 0xffffffffu;
        SDL_UpdateTexture(tex, nullptr, &px, 4);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        white_ = std::make_unique<Texture>(tex, 1, 1, "white");
    }
    return white_.get();
}

}  // namespace Norq
