/*
 * Lays dot sprites along a payline's points and shows, dims or sweeps them. Create builds the dots
 * disabled and fills rend and colors side by side, so index i means the same dot in both. Flashing
 * scales alpha from the stored colours, so the dimming does not add up, and a burn switches the
 * renderers on and off over several frames.
 */
#include "core/DotLineRenderer.h"

#include <cmath>

#include "core/LineBehavior.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

namespace Norq {

std::vector<Vector3> DotLineRenderer::DotPositions(const std::vector<Vector3>& points, float dotDistance) {
    std::vector<Vector3> dots;
    if (points.empty()) return dots;
    if (points.size() == 1) return points;
    for (std::size_t s = 1; s < points.size(); ++s) {
        const Vector3 a = points[s - 1], b = points[s];
        const float len = (b - a).magnitude();
        int m = 1;
        // For a length of 5 and a distance of 2, 3.5 rounds to 4 and m is 3: inner dots at 1/3 and
        // 2/3. A length of 3 gives 2.5, which rounds to 2, so m is 1 and there is no inner dot.
        if (dotDistance > 0 && len > dotDistance)
            m = static_cast<int>(std::nearbyint(len / dotDistance + 1)) - 1;
        m = std::max(m, 1);
        dots.push_back(a);
        for (int j = 1; j < m; ++j) dots.push_back(a + (b - a) * (static_cast<float>(j) / m));
        // Only the last segment adds its end, as any other end is the next segment's start and
        // would be doubled.
        if (s + 1 == points.size()) dots.push_back(b);
    }
    return dots;
}

void DotLineRenderer::Create(LinesController* lc, LineBehavior* lb) {
    SlotLineRenderer::Create(lc, lb);
    // Dots from an earlier call go first, or a second Create would leave them beside the new ones.
    for (auto& w : rend)
        if (SpriteRenderer* r = w.get()) Destroy(r->gameObject());
    rend.clear();
    colors.clear();
    const Color tint = (useBehColor && lb) ? lb->lineInfoColor : Color::white();
    for (const Vector3& p : DotPositions(LinePoints(), dotDistance)) {
        GameObject* dot = GameObject::Create("dot", gameObject());
        dot->transform.SetPosition(p);
        auto* r = dot->AddComponent<SpriteRenderer>();
        r->sprite = dotSprite;
        r->material = material;
        r->sortingOrder = sortingOrder;
        r->color = tint;
        r->SetEnabled(false);
        rend.emplace_back(r);
        colors.push_back(tint);
    }
}

void DotLineRenderer::RestoreColors() {
    for (std::size_t i = 0; i < rend.size(); ++i)
        if (SpriteRenderer* r = rend[i].get()) r->color = colors[i];
}

void DotLineRenderer::LineFlashing(bool flashing) {
    if (!flashing) {
        StopPulse();
        RestoreColors();
        return;
    }
    StartPulse([this](float k) {
        for (std::size_t i = 0; i < rend.size(); ++i)
            if (SpriteRenderer* r = rend[i].get()) r->color.a = colors[i].a * k;
    });
}

void DotLineRenderer::SetLineVisible(bool visible) {
    for (auto& w : rend)
        if (SpriteRenderer* r = w.get()) r->SetEnabled(visible);
}

void DotLineRenderer::LineBurn(bool burn, float burnDelay, std::function<void()> completeCallBack) {
    StopBurn();
    SetLineVisible(false);
    if (burn) StartBurn(BurnC(burnDelay, std::move(completeCallBack), burnCancel));
}

Routine DotLineRenderer::BurnC(float burnDelay, std::function<void()> completeCallBack,
                               std::shared_ptr<bool> cancel) {
    // Checked every frame, so that a line deselected during a pause disappears at once.
    auto broken = [this, cancel] { return *cancel || !LineSelected(); };
    co_await WaitForSeconds{burnDelay};
    // Pass 0 switches the dots on and pass 1 switches them off, each followed by a pause of 1.5
    // seconds. Ten dots take four frames a pass: 3, 3, 3 and 1.
    for (int pass = 0; pass < 2 && !broken(); ++pass) {
        const bool on = pass == 0;
        for (std::size_t i = 0; i < rend.size() && !broken(); i += 3) {
            for (std::size_t k = i; k < i + 3 && k < rend.size(); ++k)
                if (SpriteRenderer* r = rend[k].get()) r->SetEnabled(on);
            co_await NextFrame{};
        }
        for (double waited = 0; waited < 1.5 && !broken(); waited += Time::deltaTime()) co_await NextFrame{};
    }
    SetLineVisible(false);
    // Runs after a cancelled or deselected burn too, so the caller learns of the end either way.
    if (completeCallBack) completeCallBack();
}

}  // namespace Norq
