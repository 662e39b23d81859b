#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math3D.h"

namespace Norq {

// A picture as the scene refers to it. Sprites are shared: many renderers hold the same one, and a
// sprite never changes after creation, so a backend may cache whatever it loads for it.
// Either `path` names an asset (relative to the asset folder, e.g. "sprites/cherry.svg"), or `pixels`
// holds a picture made at run time (RGBA, 8 bits a channel, row by row from the top).
struct Sprite {
    std::string name;
    std::string path;
    // Size of the picture in pixels; with pixelsPerUnit it gives the size in world units.
    int width = 100;
    int height = 100;
    float pixelsPerUnit = 100;
    // Point of the picture that sits at the object's position, in fractions of its size (0,0 = bottom left).
    Vector2 pivot{0.5f, 0.5f};
    std::vector<std::uint32_t> pixels;

    Vector2 worldSize() const {
        const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
        return {width / ppu, height / ppu};
    }
    bool generated() const { return !pixels.empty(); }
};

using SpritePtr = std::shared_ptr<const Sprite>;

inline SpritePtr MakeSprite(std::string name, std::string path, int width = 100, int height = 100,
                            float pixelsPerUnit = 100) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->path = std::move(path);
    s->width = width;
    s->height = height;
    s->pixelsPerUnit = pixelsPerUnit;
    return s;
}

// RGBA packing used by generated pictures: red in the lowest byte.
inline std::uint32_t PackRGBA(Color c) {
    auto ch = [](float v) { return static_cast<std::uint32_t>(Clamp01(v) * 255.0f + 0.5f); };
    return ch(c.r) | (ch(c.g) << 8) | (ch(c.b) << 16) | (ch(c.a) << 24);
}

}  // namespace Norq
