#pragma once
#include "platform/Sprite.h"
#include "platform/UIGraphic.h"

namespace Norq {

// An interface picture: a sprite stretched over the element's rectangle and tinted by color (a plain
// coloured rectangle without a sprite).
//   Simple  - the whole picture; with preserveAspect it keeps its proportions, centred.
//   Sliced  - nine-slice: the sliceBorder strips (sprite pixels) keep their size, the middle stretches;
//             for panels and buttons of any size.
//   Filled  - only fillAmount (0..1) of the picture shows: from the left or right (Horizontal), the
//             bottom or top (Vertical) or as a clock hand sweeping round the centre (Radial360);
//             for progress bars and timers.
class UIImage : public UIGraphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    struct Border {
        float left = 0, bottom = 0, right = 0, top = 0;
    };

    SpritePtr sprite;
    // Shown instead of sprite while set: controls show their states with it, so that whoever sets
    // sprite (a sound button showing on/off) is never overwritten.
    SpritePtr overrideSprite;
    Type type = Type::Simple;
    bool preserveAspect = false;
    Border sliceBorder;
    // Logical pixels drawn per sprite pixel of the border strips.
    float borderScale = 1;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;

    void OnValidate() override;
    void SetFillAmount(float amount) { fillAmount = Clamp01(amount); }
    // Sizes the element to the sprite's pixel size.
    void SetNativeSize();
    const SpritePtr& activeSprite() const { return overrideSprite ? overrideSprite : sprite; }

    void PopulateMesh(UIMesh& mesh, const Rect& rect, UIDrawContext& context) override;

private:
    void AddSliced(UIMesh& mesh, const Rect& r, Color c) const;
    void AddFilled(UIMesh& mesh, const Rect& r, Color c) const;
    void AddRadial(UIMesh& mesh, const Rect& r, Color c) const;
};

}  // namespace Norq
