/*
 * Lays out an object from a table of rows keyed by aspect ratio. Refresh compares the table, the
 * flag and the screen size with the copies from the last pass and sets dirty on a difference.
 * Apply then sorts the rows, picks the pair p and n around the current ratio, blends them into c
 * with RLerp and writes c to the object.
 */
#include "widgets/RatioTableImage.h"

#include <algorithm>
#include <sstream>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SpriteRenderer.h"
#include "platform/UIImage.h"
#include "widgets/ScreenSize.h"

namespace Norq {

// Positions match within about 0.00001; the other fields must be exactly equal.
bool RatioToImage::IsEqual(const RatioToImage& other) const {
    const Vector3 d = lPosition - other.lPosition;
    return sprite == other.sprite && ratio == other.ratio && lScale == other.lScale &&
           Vector3::Dot(d, d) < 1e-10f;
}

std::string RatioToImage::ToString() const {
    std::ostringstream s;
    s << "ratio: " << ratio << " ;sprite: ";
    if (sprite)
        s << sprite->name;
    else
        s << "none sprite ;scale: " << lScale << " ;position"
          << "(" << lPosition.x << ", " << lPosition.y << ", " << lPosition.z << ")";
    return s.str();
}

RatioToImage ImageAspectRatioBehavior::RLerp(float ratio, const std::optional<RatioToImage>& a,
                                             const std::optional<RatioToImage>& b) {
    if (!a && !b) return RatioToImage(1, 1, Vector3::zero(), nullptr);
    if (!a) return *b;
    if (!b) return *a;
    // Equal ratios would make the division below a division by zero.
    if (a->ratio == b->ratio) return *a;
    const RatioToImage& lo = a->ratio < b->ratio ? *a : *b;
    const RatioToImage& hi = a->ratio < b->ratio ? *b : *a;
    // With rows at ratio 1 and 2 and scales 1 and 2, ratio 1.25 gives t 0.25, scale 1.25 and the
    // lower row's sprite. Ratio 2.5 gives t 1.5, scale 2.5 and the upper row's sprite.
    const float t = (ratio - lo.ratio) / (hi.ratio - lo.ratio);
    return RatioToImage(ratio, lo.lScale + (hi.lScale - lo.lScale) * t,
                        lo.lPosition + (hi.lPosition - lo.lPosition) * t, t >= 0.5f ? hi.sprite : lo.sprite);
}

void ImageAspectRatioBehavior::Refresh() {
    // A changed flag skips the row comparison for this pass; the next Refresh catches up with
    // ratiosOld.
    if (updateSprites != updateSpritesOld) {
        updateSpritesOld = updateSprites;
        dirty = true;
    } else {
        if (ratiosOld.size() != ratios.size()) {
            ratiosOld.resize(ratios.size());
            dirty = true;
        }
        for (std::size_t i = 0; i < ratios.size(); ++i) {
            if (!ratios[i].IsEqual(ratiosOld[i])) {
                ratiosOld[i] = ratios[i];
                dirty = true;
            }
        }
    }
    // The size is read even when the table changed in the same frame: applying a new table with the
    // ratio of an old screen would show a wrong layout for a frame.
    const int w = ScreenSize::width(), h = ScreenSize::height();
    if (w != width || h != height) {
        width = w;
        height = h;
        currRatio = static_cast<float>(w) / static_cast<float>(h);
        dirty = true;
    }
    // Apply clears dirty, except when the table is empty: the flag then stays set.
    if (dirty) Apply();
}

void ImageAspectRatioBehavior::Apply() {
    if (ratios.empty()) return;
    // Sorts a copy, so the table keeps its own order and still matches ratiosOld index by index.
    std::vector<RatioToImage> sorted = ratios;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const RatioToImage& a, const RatioToImage& b) { return a.ratio < b.ratio; });
    if (sorted.size() == 1) {
        c = sorted.front();
        p = c;
        n = c;
    } else if (currRatio <= sorted.front().ratio) {
        p = sorted[0];
        n = sorted[1];
        c = RLerp(currRatio, p, n);
    } else if (currRatio >= sorted.back().ratio) {
        p = sorted[sorted.size() - 2];
        n = sorted.back();
        c = RLerp(currRatio, p, n);
    } else {
        c = RatioToImage(currRatio, 1, Vector3::zero(), nullptr);
        for (std::size_t i = 0; i + 1 < sorted.size(); ++i) {
            // The lower bound is included, so a ratio equal to a middle row makes that row p with
            // t 0 and takes its values exactly.
            if (sorted[i].ratio <= currRatio && currRatio < sorted[i + 1].ratio) {
                p = sorted[i];
                n = sorted[i + 1];
                c = RLerp(currRatio, p, n);
                break;
            }
        }
    }
    if (updateSprites) {
        // An interface image takes precedence; the sprite renderer is tried only without one.
        // Whichever is found is remembered for later passes.
        UIImage* img = image ? image.get() : GetComponent<UIImage>();
        if (img) {
            image = img;
            img->sprite = c->sprite;
            if (c->sprite) img->SetNativeSize();
        } else if (SpriteRenderer* sr =
                       spriteRenderer ? spriteRenderer.get() : GetComponent<SpriteRenderer>()) {
            spriteRenderer = sr;
            sr->sprite = c->sprite;
        }
    }
    // Position and scale are written even when updateSprites is off.
    transform().localPosition = c->lPosition;
    transform().localScale = Vector3{c->lScale, c->lScale, c->lScale};
    if (debug) Log::Info(c->ToString());
    dirty = false;
}

}  // namespace Norq
