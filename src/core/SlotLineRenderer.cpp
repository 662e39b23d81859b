/*
 * Gives the line renderers their common ground: binding to a line, the path to draw, and the
 * bookkeeping of one pulse and one burn at a time. A derived renderer calls Create first, takes
 * its geometry from LinePoints and hands its animations to StartPulse and StartBurn, whose ids are
 * kept here so that they can be stopped.
 */
#include "core/SlotLineRenderer.h"

#include <cmath>

#include "core/LineBehavior.h"
#include "core/LineCreator.h"
#include "core/LinesController.h"
#include "core/RayCaster.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "util/SimpleTween.h"

namespace Norq {

void SlotLineRenderer::Create(LinesController* lc, LineBehavior* lb) {
    linesController = lc;
    lineBehavior = lb;
    rayCasters.clear();
    lineCreator.reset();
    if (lb) {
        rayCasters = lb->rayCasters;
        lineCreator = lb->GetComponent<LineCreator>();
    }
}

int SlotLineRenderer::GetNextAddSortingOrder() {
    AddSortingOrder = (AddSortingOrder + 1) % 11;
    return AddSortingOrder;
}

std::vector<Vector3> SlotLineRenderer::LinePoints() const {
    if (const LineCreator* c = lineCreator.get(); c && c->Usable()) return c->WorldHandles();
    std::vector<Vector3> pts;
    for (const auto& w : rayCasters)
        if (const RayCaster* rc = w.get()) pts.push_back(rc->transform().position());
    return pts;
}

bool SlotLineRenderer::LineSelected() const {
    const LineBehavior* lb = lineBehavior.get();
    return lb && lb->IsSelected;
}

void SlotLineRenderer::StartPulse(std::function<void(float)> apply) {
    StopPulse();
    // The weak handle keeps a tick that arrives after the component is gone from calling apply.
    Weak<SlotLineRenderer> self(this);
    auto* t = SimpleTween::Value(gameObject(), 0.0f, 2 * SimpleTween::PI, 1.0f);
    t->SetCycled()->SetOnUpdate([self, apply](float v) {
        // v = 0 gives 1, π gives 0 and 2π gives 1 again, so the cycle repeats without a jump.
        if (self) apply((std::cos(v) + 1) * 0.5f);
    });
    pulseTween_ = t->ID;
}

void SlotLineRenderer::StopPulse() {
    if (pulseTween_ != 0 && Engine::Exists()) SimpleTween::Cancel(pulseTween_, false);
    pulseTween_ = 0;
}

void SlotLineRenderer::StopBurn() {
    if (burnRoutine_ != 0) StopCoroutine(burnRoutine_);
    burnRoutine_ = 0;
    *burnCancel = true;
    // Whoever still holds the old flag sees true; a new object keeps the next burn from starting
    // out cancelled.
    burnCancel = std::make_shared<bool>(false);
}

void SlotLineRenderer::OnDestroy() {
    StopPulse();
    if (Engine::Exists()) SimpleTween::Cancel(gameObject(), false);
}

}  // namespace Norq
