#include "game/WindowFit.h"

#include <algorithm>

#include "platform/UIRect.h"

namespace Norq {

float WindowFit::PanelWidth(const Screen::Size& screen, float width) {
    return std::min(width, static_cast<float>(screen.width) - 2 * kMargin);
}

WindowFit* WindowFit::Add(GameObject& root, UIRect* panel, Reflow reflow) {
    auto* fit = root.AddComponent<WindowFit>();
    fit->panel = Weak<UIRect>(panel);
    fit->reflow = std::move(reflow);
    fit->arrange = [self = Weak<WindowFit>(fit)](const Screen::Size& screen) {
        if (self) self->Fit(screen);
    };
    return fit;
}

void WindowFit::Fit(const Screen::Size& screen) {
    UIRect* p = panel.get();
    if (!p) return;
    // The first fit runs when the window starts, once its template has filled the panel.
    if (!taken_) {
        taken_ = true;
        design_ = p->sizeDelta;
        // Only elements pinned to the panel's middle close up: those pinned to a side follow it.
        GameObject* g = p->gameObject();
        for (std::size_t i = 0; i < g->childCount(); ++i) {
            auto* r = g->GetChild(i)->GetComponent<UIRect>();
            if (!r || r->anchorMin.x != 0.5f || r->anchorMax.x != 0.5f) continue;
            placed_.push_back({Weak<UIRect>(r), r->anchoredPosition(), r->sizeDelta});
        }
    }
    const float width = PanelWidth(screen, design_.x);
    const float k = width / design_.x;
    p->sizeDelta = {width, design_.y};
    for (const Placed& e : placed_) {
        UIRect* r = e.rect.get();
        if (!r) continue;
        r->SetAnchoredPosition({e.position.x * k, e.position.y});
        r->sizeDelta = {std::min(e.size.x, width - 2 * kPadding), e.size.y};
    }
    if (reflow) reflow(screen, width);
}

}  // namespace Norq
