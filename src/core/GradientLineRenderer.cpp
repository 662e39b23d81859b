/*
 * Builds a payline from one stretched sprite per segment and one dot per point, with generated
 * textures where none are assigned. Create makes the pieces disabled through AddPiece, which
 * appends to rend and colors together so that index i means the same piece in both. Flashing
 * scales alpha from those stored colours, and a burn runs ShowWhileSelectedC, which shows the
 * whole line and then hides it.
 */
#include "core/GradientLineRenderer.h"

#include <cmath>

#include "core/LineBehavior.h"
#include "platform/GameObject.h"

namespace Norq {

SpritePtr GradientLineRenderer::MakeLineTexture(const Gradient& g) {
    auto s = std::make_shared<Sprite>();
    s->name = "line gradient";
    s->width = 64;
    s->height = 16;
    s->pixels.resize(static_cast<std::size_t>(s->width) * s->height);
    // Across the strip: the gradient from the edges (0) to the centre line (1).
    for (int y = 0; y < s->height; ++y) {
        // Sampled at pixel centres: with 16 rows, row 0 gives 0.0625 and rows 7 and 8 give 0.9375,
        // so neither end of the gradient is hit exactly.
        const float t = 1 - std::fabs((y + 0.5f) / s->height * 2 - 1);
        const std::uint32_t px = PackRGBA(g.Evaluate(t));
        for (int x = 0; x < s->width; ++x) s->pixels[static_cast<std::size_t>(y) * s->width + x] = px;
    }
    return s;
}

SpritePtr GradientLineRenderer::MakeDotTexture(const Gradient& g) {
    auto s = std::make_shared<Sprite>();
    s->name = "dot gradient";
    s->width = s->height = 32;
    s->pixels.resize(32 * 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const float dx = (x + 0.5f) / 16 - 1, dy = (y + 0.5f) / 16 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            Color c = g.Evaluate(1 - std::min(r, 1.0f));
            // Corner pixels lie outside the circle, up to about r = 1.37, and must be transparent
            // or the dot would look square.
            if (r > 1) c.a = 0;
            s->pixels[static_cast<std::size_t>(y) * 32 + x] = PackRGBA(c);
        }
    return s;
}

SpriteRenderer* GradientLineRenderer::AddPiece(const std::string& name, SpritePtr sprite, Color tint,
                                               int order) {
    GameObject* g = GameObject::Create(name, gameObject());
    auto* r = g->AddComponent<SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->material = material;
    r->sortingOrder = order;
    r->color = tint;
    r->SetEnabled(false);
    rend.emplace_back(r);
    colors.push_back(tint);
    return r;
}

void GradientLineRenderer::Create(LinesController* lc, LineBehavior* lb) {
    SlotLineRenderer::Create(lc, lb);
    for (auto& w : rend)
        if (SpriteRenderer* r = w.get()) Destroy(r->gameObject());
    rend.clear();
    colors.clear();
    const SpritePtr segTex = lineTexture ? lineTexture : MakeLineTexture(gradient);
    const SpritePtr dotTex = dotTexture ? dotTexture : MakeDotTexture(gradient);
    const Color tint = (useBehColor && lb) ? lb->lineInfoColor : Color::white();
    const auto pts = LinePoints();
    for (std::size_t i = 1; i < pts.size(); ++i) {
        const Vector3 a = pts[i - 1], b = pts[i];
        SpriteRenderer* r = AddPiece("segment", segTex, tint, sortingOrder);
        Transform& t = r->gameObject()->transform;
        t.SetPosition((a + b) * 0.5f);
        // The factor turns radians into degrees: a segment going 3 right and 3 up gets 45.
        const float angle = std::atan2(b.y - a.y, b.x - a.x) * 57.2957795f;
        t.SetRotation(Quaternion::AngleAxis(angle, {0, 0, 1}));
        const float w = segTex->worldSize().x;
        // Stretches in x only: a segment of length 6 with a sprite 2 wide gets 3. A sprite without
        // width keeps scale 1 instead of dividing by zero.
        t.localScale = {w > 0 ? (b - a).magnitude() / w : 1, 1, 1};
    }
    // One order higher than the segments, so the dots are drawn over the joints.
    for (const Vector3& p : pts)
        AddPiece("dot", dotTex, tint, sortingOrder + 1)->gameObject()->transform.SetPosition(p);
}

void GradientLineRenderer::LineFlashing(bool flashing) {
    if (!flashing) {
        StopPulse();
        for (std::size_t i = 0; i < rend.size(); ++i)
            if (SpriteRenderer* r = rend[i].get()) r->color = colors[i];
        return;
    }
    StartPulse([this](float k) {
        for (std::size_t i = 0; i < rend.size(); ++i)
            if (SpriteRenderer* r = rend[i].get()) r->color.a = colors[i].a * k;
    });
}

void GradientLineRenderer::SetLineVisible(bool visible) {
    for (auto& w : rend)
        if (SpriteRenderer* r = w.get()) r->SetEnabled(visible);
}

void GradientLineRenderer::LineBurn(bool burn, float burnDelay, std::function<void()> completeCallBack) {
    StopBurn();
    SetLineVisible(false);
    if (burn) StartBurn(ShowWhileSelectedC(this, burnDelay, std::move(completeCallBack), burnCancel));
}

Routine ShowWhileSelectedC(SlotLineRenderer* renderer, float burnDelay,
                           std::function<void()> completeCallBack, std::shared_ptr<bool> cancel) {
    // Held weakly because the line may be destroyed during a wait; the loop treats a missing line
    // as deselected.
    Weak<LineBehavior> line = renderer->lineBehavior;
    co_await WaitForSeconds{burnDelay};
    renderer->SetLineVisible(true);
    // Fifteen steps of 0.07 seconds show the line for about 1.05 seconds; a cancel or deselection
    // is noticed only between steps, and the callback still runs after it.
    for (int step = 0; step < 15; ++step) {
        const LineBehavior* lb = line.get();
        if (*cancel || !lb || !lb->IsSelected) break;
        co_await WaitForSeconds{0.07};
    }
    renderer->SetLineVisible(false);
    if (completeCallBack) completeCallBack();
}

}  // namespace Norq
