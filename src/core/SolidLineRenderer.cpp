/*
 * Draws the line's path on one or two line renderers that share points, width, material and
 * sorting order. Create sets them up hidden and records their colours; flashing scales the alpha
 * of those recorded colours and puts them back at the end. Create must therefore run before
 * LineFlashing has anything to work on.
 */
#include "core/SolidLineRenderer.h"

#include "core/GradientLineRenderer.h"
#include "core/LineBehavior.h"
#include "platform/GameObject.h"

namespace Norq {

std::vector<LineRenderer*> SolidLineRenderer::Renderers() const {
    std::vector<LineRenderer*> out;
    if (LineRenderer* r = lineRenderer.get()) out.push_back(r);
    if (LineRenderer* r = addLineRenderer.get()) out.push_back(r);
    return out;
}

void SolidLineRenderer::Create(LinesController* lc, LineBehavior* lb) {
    SlotLineRenderer::Create(lc, lb);
    if (!lineRenderer) {
        LineRenderer* r = GetComponent<LineRenderer>();
        lineRenderer = r ? r : gameObject()->AddComponent<LineRenderer>();
    }
    const auto pts = LinePoints();
    // Taken once before the loop, so both renderers get the same order.
    const int order = sortingOrder + GetNextAddSortingOrder();
    colors.clear();
    for (LineRenderer* r : Renderers()) {
        r->useWorldSpace = true;
        r->SetPositions(pts);
        r->startWidth = r->endWidth = width;
        r->material = material;
        r->sortingOrder = order;
        if (useBehColor && lb) r->startColor = r->endColor = lb->lineInfoColor;
        // Two entries per renderer: renderer i has its start colour at 2i and its end colour at 2i
        // + 1.
        colors.push_back(r->startColor);
        colors.push_back(r->endColor);
        r->SetEnabled(false);
    }
}

void SolidLineRenderer::LineFlashing(bool flashing) {
    const auto rs = Renderers();
    if (!flashing) {
        StopPulse();
        // The second condition stops at the recorded colours in case a renderer was added after
        // Create.
        for (std::size_t i = 0; i < rs.size() && 2 * i + 1 < colors.size(); ++i) {
            rs[i]->startColor = colors[2 * i];
            rs[i]->endColor = colors[2 * i + 1];
        }
        return;
    }
    StartPulse([this](float k) {
        const auto list = Renderers();
        for (std::size_t i = 0; i < list.size() && 2 * i + 1 < colors.size(); ++i) {
            // Scaled from the recorded alpha, not the current one, which would shrink from tick to
            // tick: 0.8 at k = 0.5 gives 0.4 each time.
            list[i]->startColor.a = colors[2 * i].a * k;
            list[i]->endColor.a = colors[2 * i + 1].a * k;
        }
    });
}

void SolidLineRenderer::SetLineVisible(bool visible) {
    for (LineRenderer* r : Renderers()) r->SetEnabled(visible);
}

void SolidLineRenderer::LineBurn(bool burn, float burnDelay, std::function<void()> completeCallBack) {
    // Must come before StartBurn, which needs the fresh burnCancel made here.
    StopBurn();
    SetLineVisible(false);
    if (burn) StartBurn(ShowWhileSelectedC(this, burnDelay, std::move(completeCallBack), burnCancel));
}

}  // namespace Norq
