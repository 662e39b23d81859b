#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Sprite.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace Norq {

// A picture uploaded to the drawing backend. Owned by the texture cache of one backend; it lives as
// long as that backend.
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
    SDL_Texture* native() const { return native_; }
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

private:
    SDL_Texture* native_;
    int width_;
    int height_;
    std::string key_;
    bool opaque_;
    std::vector<bool> emptyTiles_;
    bool hasEmptyTiles_ = false;
};

// Loads pictures once and keeps them: SVG (rasterised at the size asked for, so that drawings stay
// sharp) and PNG from the asset folders, and pictures that sprites made at run time. A picture that
// cannot be loaded is reported once in the log and then drawn as nothing.
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer);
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
    const Texture* FromSurface(SDL_Surface* surface, const std::string& key);

    struct Generated {
        std::weak_ptr<const Sprite> sprite;
        const Sprite* raw;
        std::unique_ptr<Texture> texture;
    };

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, std::unique_ptr<Texture>> byKey_;  // null entry: failed load
    std::vector<Generated> generated_;
    std::unique_ptr<Texture> white_;
    std::uint64_t releases_ = 0;
};

}  // namespace Norq
