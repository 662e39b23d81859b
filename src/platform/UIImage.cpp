/*
 * Turns an interface picture into mesh geometry for the element's rectangle. PopulateMesh picks
 * the active sprite, looks up its texture, opens a mesh part and hands the rectangle to the branch
 * for the chosen type: one quad, a nine-slice grid, a cropped quad or a triangle fan. The helpers
 * append to the part already opened, so they must run after BeginPart. Texture v grows downwards
 * while element y grows upwards, hence the flipped v values throughout.
 */
#include "platform/UIImage.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/TextureCache.h"

namespace Norq {

void UIImage::OnValidate() {
    fillAmount = Clamp01(fillAmount);
    // Radial fills start from one of four sides, straight ones from one of two ends, so an origin
    // of 3 becomes 1 when the method is Horizontal.
    fillOrigin = std::clamp(fillOrigin, 0, fillMethod == FillMethod::Radial360 ? 3 : 1);
    borderScale = std::max(borderScale, 0.0f);
    sliceBorder.left = std::max(sliceBorder.left, 0.0f);
    sliceBorder.bottom = std::max(sliceBorder.bottom, 0.0f);
    sliceBorder.right = std::max(sliceBorder.right, 0.0f);
    sliceBorder.top = std::max(sliceBorder.top, 0.0f);
}

// Measures sprite itself, not overrideSprite, so a temporary state picture does not affect the
// size.
void UIImage::SetNativeSize() {
    if (!sprite) return;
    if (UIRect* r = rectTransform())
        r->SetSize({static_cast<float>(sprite->width), static_cast<float>(sprite->height)});
}

void UIImage::PopulateMesh(UIMesh& mesh, const Rect& rect, UIDrawContext& context) {
    const SpritePtr& sprite = activeSprite();
    const Texture* tex = sprite ? context.textures.Get(sprite) : nullptr;
    if (sprite && !tex) return;  // a missing picture draws nothing rather than a white block
    const Color c = drawColor();
    if (c.a <= 0) return;
    mesh.BeginPart(tex);
    Rect r = rect;
    if (type == Type::Simple && preserveAspect && sprite && sprite->width > 0 && sprite->height > 0) {
        const float aspect = static_cast<float>(sprite->width) / sprite->height;
        // A 200 by 100 sprite (aspect 2) in a 300 by 100 rectangle gives 3 > 2, so the width drops
        // to 200 and x moves by 50 to centre it. Otherwise the height is reduced. The floor under
        // the height avoids a division by zero.
        if (r.width / std::max(r.height, 1e-6f) > aspect) {
            const float w = r.height * aspect;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        } else {
            const float h = r.width / aspect;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        }
    }
    switch (type) {
        case Type::Simple:
            mesh.AddRect(r, c);
            break;
        case Type::Sliced:
            AddSliced(mesh, r, c);
            break;
        case Type::Filled:
            if (fillMethod == FillMethod::Radial360)
                AddRadial(mesh, r, c);
            else
                AddFilled(mesh, r, c);
            break;
    }
}

void UIImage::AddSliced(UIMesh& mesh, const Rect& r, Color c) const {
    const SpritePtr& sprite = activeSprite();
    // Border strips in logical pixels, shrunk together when the element is smaller than both.
    float l = sliceBorder.left * borderScale, rt = sliceBorder.right * borderScale;
    float b = sliceBorder.bottom * borderScale, t = sliceBorder.top * borderScale;
    // Both strips shrink by one factor: 30 + 30 in a width of 40 gives k = 2/3, so each becomes 20
    // and no middle is left. The texture fractions below do not shrink, so the border is squeezed
    // rather than cropped.
    if (l + rt > r.width && l + rt > 0) {
        const float k = r.width / (l + rt);
        l *= k;
        rt *= k;
    }
    if (b + t > r.height && b + t > 0) {
        const float k = r.height / (b + t);
        b *= k;
        t *= k;
    }
    // The sprite's border in texture fractions (the texture may be rasterised at another size).
    const float sw = sprite ? static_cast<float>(sprite->width) : 1.0f;
    const float sh = sprite ? static_cast<float>(sprite->height) : 1.0f;
    const float xs[4] = {r.x, r.x + l, r.xMax() - rt, r.xMax()};
    const float ys[4] = {r.y, r.y + b, r.yMax() - t, r.yMax()};
    const float us[4] = {0, sliceBorder.left / sw, 1 - sliceBorder.right / sw, 1};
    // Texture v runs from the top: the bottom strip of the element is the bottom of the picture.
    const float vs[4] = {1, 1 - sliceBorder.bottom / sh, sliceBorder.top / sh, 0};
    for (int iy = 0; iy < 3; ++iy)
        for (int ix = 0; ix < 3; ++ix) {
            // Cells without extent, such as an unset border or a middle squeezed to nothing, add
            // no quad.
            if (xs[ix + 1] - xs[ix] <= 0 || ys[iy + 1] - ys[iy] <= 0) continue;
            mesh.AddRect(Rect{xs[ix], ys[iy], xs[ix + 1] - xs[ix], ys[iy + 1] - ys[iy]}, c, us[ix],
                         vs[iy + 1], us[ix + 1], vs[iy]);
        }
}

// Crops the quad and its texture range by the same fraction, so the picture is uncovered, not
// squashed. With 0.25 from the right of a 200 wide element, the part is 50 wide and u runs from
// 0.75 to 1.
void UIImage::AddFilled(UIMesh& mesh, const Rect& r, Color c) const {
    const float a = Clamp01(fillAmount);
    if (a <= 0) return;
    Rect part = r;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (fillMethod == FillMethod::Horizontal) {
        part.width = r.width * a;
        if (fillOrigin == 1) {
            part.x = r.xMax() - part.width;
            u0 = 1 - a;
        } else {
            u1 = a;
        }
    } else {
        part.height = r.height * a;
        if (fillOrigin == 1) {
            part.y = r.yMax() - part.height;
            v1 = a;
        } else {
            v0 = 1 - a;
        }
    }
    mesh.AddRect(part, c, u0, v0, u1, v1);
}

void UIImage::AddRadial(UIMesh& mesh, const Rect& r, Color c) const {
    const float a = Clamp01(fillAmount);
    if (a <= 0) return;
    constexpr float kPi = 3.14159265358979f;
    const Vector2 ctr = r.center();
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    if (hw <= 0 || hh <= 0) return;
    // Angles in the rectangle's own proportions: the square (-1..1) is mapped onto the rectangle, so the
    // sweep passes the corners at 45 degrees and the boundary between corners is straight.
    const float startAngles[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
    // Clamped again because the field is public and indexes a table here.
    const float start = startAngles[std::clamp(fillOrigin, 0, 3)];
    const float dir = fillClockwise ? -1.0f : 1.0f;
    const float sweep = 2 * kPi * a;
    auto boundary = [&](float ang) {
        const float dx = std::cos(ang), dy = std::sin(ang);
        // Stretches the direction until its larger component is 1: at 45 degrees both are about
        // 0.707, k is about 1.414 and the point lands on the corner.
        const float k = 1.0f / std::max(std::fabs(dx), std::fabs(dy));
        return Vector2{ctr.x + dx * k * hw, ctr.y + dy * k * hh};
    };
    auto uvOf = [&](Vector2 p) { return Vector2{(p.x - r.x) / r.width, 1 - (p.y - r.y) / r.height}; };
    std::vector<float> cuts{0};
    for (int k = 0; k < 8; ++k) {
        // Corners lie at odd multiples of 45 degrees; add those within the sweep.
        float off = std::fmod((kPi / 4 + k * kPi / 2 - start) * dir, 2 * kPi);
        // fmod keeps the sign of its first argument, so negative offsets are wrapped into one
        // positive turn. Half filled clockwise from the bottom, the cuts are 0, 45, 135 and 180
        // degrees.
        if (off < 0) off += 2 * kPi;
        if (off > 0 && off < sweep) cuts.push_back(off);
    }
    cuts.push_back(sweep);
    std::sort(cuts.begin(), cuts.end());
    // The eight steps pass each corner twice, so equal offsets are dropped; unique compares
    // neighbours, hence the sort first.
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    const int center = mesh.AddVertex({ctr.x, ctr.y, 0}, c, uvOf(ctr));
    int prev = -1;
    for (float off : cuts) {
        const Vector2 p = boundary(start + dir * off);
        const int v = mesh.AddVertex({p.x, p.y, 0}, c, uvOf(p));
        if (prev >= 0) mesh.AddTriangle(center, prev, v);
        prev = v;
    }
}

}  // namespace Norq
