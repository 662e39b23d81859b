#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math3D.h"
#include "platform/Object.h"
#include "platform/Sprite.h"

namespace Norq {

class SpriteRenderer;
class UIImage;

// One row of a ratio table: how an object looks on a screen of this width-to-height ratio.
struct RatioToImage {
    float ratio = 1;
    float lScale = 1;
    Vector3 lPosition{1, 1, 1};
    SpritePtr sprite;

    RatioToImage() = default;
    RatioToImage(float r, float scale, Vector3 position, SpritePtr s)
        : ratio(r), lScale(scale), lPosition(position), sprite(std::move(s)) {}
    RatioToImage(float r, SpritePtr s) : ratio(r), sprite(std::move(s)) {}

    bool IsEqual(const RatioToImage& other) const;
    std::string ToString() const;
};

// Picks its object's scale, position and (with updateSprites) picture from a table of screen ratios,
// on the line through the two nearest rows (beyond the table's ends, through the two end rows).
class ImageAspectRatioBehavior : public Component {
public:
    std::vector<RatioToImage> ratios;
    bool updateSprites = false;
    bool debug = false;
    Weak<UIImage> image;
    Weak<SpriteRenderer> spriteRenderer;

    float currRatio = 0;
    int width = 0;
    int height = 0;
    std::vector<RatioToImage> ratiosOld;
    bool updateSpritesOld = false;
    bool dirty = false;
    std::optional<RatioToImage> p, n, c;

    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }

    // The row for a ratio between (or beyond) two rows; a missing row gives the other.
    static RatioToImage RLerp(float ratio, const std::optional<RatioToImage>& a,
                              const std::optional<RatioToImage>& b);

private:
    void Refresh();
    void Apply();
};

}  // namespace Norq
