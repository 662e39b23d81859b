#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/PixelRuns.h"
#include "platform/Sprite.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace Norq {

class TextureCache;

// A picture uploaded to the drawing backend. Owned by the texture cache of one backend; it lives as
// long as that backend. The cache may let the pixels of a picture loaded from the assets go while
// no one draws it; the Texture itself stays, and its pixels come back, the same, when it is drawn.
class Texture {
public:
    Texture(SDL_Texture* native, int width, int height, std::string key, bool opaque = false,
            std::vector<bool> emptyTiles = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& key() const { return key_; }
    // The pixels to draw with; they are loaded again first if the cache had let them go.
    SDL_Texture* native() const;
    // Every pixel fully covers what lies below, so a draw at full alpha can copy instead of blend.
    bool opaque() const { return opaque_; }
    // Square blocks of kTile pixels, row by row, that are fully transparent (empty when none is),
    // so that a copy can leave out what would draw nothing, such as the hollow of a frame.
    static constexpr int kTile = 32;
    bool EmptyTile(int column, int row) const {
        const int columns = (width_ + kTile - 1) / kTile;
        const std::size_t i = static_cast<std::size_t>(row) * columns + column;
        return i < emptyTiles_.size() && emptyTiles_[i];
    }
    bool HasEmptyTiles() const { return hasEmptyTiles_; }

    // The picture's ARGB pixels where the drawing backend keeps them readable on the processor, so
    // that a copy can be made without the backend (null: only the backend can draw it).
    const std::uint32_t* pixels() const { return pixels_; }
    int pitch() const { return pitch_; }
    void SetPixels(const std::uint32_t* pixels, int pitchBytes) {
        pixels_ = pixels;
        pitch_ = pitchBytes;
        runs_.reset();
    }
    // Its rows as runs of opaque and partly covered pixels, measured on first use (null without
    // readable pixels).
    const PixelRuns* runs() const {
        if (!pixels_) return nullptr;
        if (!runs_) runs_ = std::make_unique<PixelRuns>(PixelRuns::Measure(pixels_, width_, height_, pitch_));
        return runs_->empty() ? nullptr : runs_.get();
    }

private:
    friend class TextureCache;
    mutable SDL_Texture* native_;
    TextureCache* owner_ = nullptr;  // set for pictures that can be loaded again from the assets
    mutable std::uint64_t lastUsed_ = 0;
    int width_;
    int height_;
    std::string key_;
    bool opaque_;
    std::vector<bool> emptyTiles_;
    bool hasEmptyTiles_ = false;
    const std::uint32_t* pixels_ = nullptr;
    int pitch_ = 0;
    mutable std::unique_ptr<PixelRuns> runs_;
};

// Loads pictures: SVG (rasterised at the size asked for, so that drawings stay sharp) and PNG from
// the asset folders, and pictures that sprites made at run time. A picture that cannot be loaded is
// reported once in the log and then drawn as nothing. An asset picture that no living sprite shows
// any more (its scene or window is gone) and that has been neither asked for nor drawn for
// kUnseenFrames frames gives its pixels back, and is loaded again when it is next drawn; its Texture
// stays where it is, so pointers to it stay good and nothing made from it (a picture kept at its
// drawn size) has to be made again.
class TextureCache {
public:
    // With readablePixels, pictures are kept where the processor can read them (a software
    // renderer that keeps a streaming texture's pixels in place; see ReadableInPlace).
    explicit TextureCache(SDL_Renderer* renderer, bool readablePixels = false);
    // Whether this renderer's streaming textures keep their pixels in place and readable after an
    // update, as a renderer drawing on the processor does. Tried on a small texture, not assumed.
    static bool ReadableInPlace(SDL_Renderer* renderer);
    // A streaming texture holding these ARGB pixels, and where it keeps them readable (null texture
    // and pixels when it cannot be made so).
    static SDL_Texture* UploadReadable(SDL_Renderer* renderer, const void* argb, int width, int height,
                                       int pitchBytes, const std::uint32_t*& pixels, int& pitch);
    // Where a streaming texture of this renderer holds its pixels (null when it cannot tell).
    static const std::uint32_t* PixelsOf(SDL_Texture* texture, int& pitchBytes);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // An asset by name; width/height of 0 keep the picture's own size (an SVG's declared size).
    const Texture* Load(const std::string& assetName, int width = 0, int height = 0);
    // The texture of a sprite: its asset rasterised at the sprite's pixel size, or its own pixels.
    const Texture* Get(const SpritePtr& sprite);
    const Texture* Get(const Sprite& sprite);
    // A plain white 1x1 picture, for untextured shapes that still want a texture.
    const Texture* White();

    std::size_t size() const { return byKey_.size() + generated_.size(); }
    // The bytes of pixels held now, and how many pictures hold them.
    std::size_t bytes() const;
    std::size_t loadedCount() const;
    // Counts frames; now and then lets go the pixels of pictures unseen for kUnseenFrames. Returns the
    // bytes let go. Call it between frames: nothing of the frame before may be drawing any more.
    std::size_t NextFrame();
    static constexpr std::uint64_t kUnseenFrames = 300;
    std::uint64_t frame() const { return frame_; }
    // Lets go at once the pixels of every asset picture no living sprite shows and unused for that many
    // frames (0: of all such).
    std::size_t LetGoUnseen(std::uint64_t unseenFrames);
    void Clear();
    // Counts the times pictures were let go: a new picture may then take an old one's address, so a
    // drawing that compares frames by texture must start afresh.
    std::uint64_t releases() const { return releases_; }

    // The picture's own size in pixels (an SVG's declared size); false when it cannot be read.
    static bool ImageSize(const std::string& assetName, int& width, int& height);
    // Reads ARGB pixels (alpha in the top byte): whether every one is fully opaque, and which blocks
    // of Texture::kTile pixels, row by row, are fully transparent.
    static std::vector<bool> MeasureCoverage(const std::uint32_t* pixels, int width, int height,
                                             int pitchBytes, bool& opaque);
    // Loads an asset into a CPU picture (ARGB, caller frees with SDL_FreeSurface); null on failure.
    static SDL_Surface* LoadSurface(const std::string& assetName, int width, int height, std::string* error);

private:
    friend class Texture;
    const Texture* FromSurface(SDL_Surface* surface, const std::string& key, const std::string& asset, int width,
                               int height);
    void Restore(const Texture& texture);
    // Makes the backend's copy of a picture, readable in place when the cache keeps pictures so
    // (pixels then says where; null otherwise).
    SDL_Texture* Upload(SDL_Surface* surface, const std::uint32_t*& pixels, int& pitch);
    struct Source {
        std::string asset;
        int width = 0, height = 0;
        // The sprites that showed it: while one of them lives, the scene may draw it again at any
        // moment (a blurred reel symbol at the next spin), so its pixels stay.
        std::vector<std::weak_ptr<const Sprite>> holders;
        const Sprite* lastHolder = nullptr;
    };
    void Hold(const Texture* texture, const SpritePtr& sprite);

    struct Generated {
        std::weak_ptr<const Sprite> sprite;
        const Sprite* raw;
        std::unique_ptr<Texture> texture;
    };

    SDL_Renderer* renderer_;
    bool readablePixels_ = false;
    std::unordered_map<std::string, std::unique_ptr<Texture>> byKey_;  // null entry: failed load
    std::unordered_map<const Texture*, Source> sources_;                // how each asset picture was loaded
    std::uint64_t frame_ = 0;
    std::vector<Generated> generated_;
    std::unique_ptr<Texture> white_;
    std::uint64_t releases_ = 0;
};

}  // namespace Norq
