#pragma once
#include <string>

#include "core/SlotLineRenderer.h"
#include "platform/LineRenderer.h"

namespace Norq {

// Draws a payline as one polyline on the line renderer of its own object, and optionally the same
// polyline on a second line renderer.
class SolidLineRenderer : public SlotLineRenderer {
public:
    float width = 0.15f;
    std::string material = "Sprites/Default";
    bool useBehColor = true;
    int sortingOrder = 0;
    Weak<LineRenderer> addLineRenderer;
    Weak<LineRenderer> lineRenderer;

    // Start and end colours of each line renderer, as drawn at creation.
    std::vector<Color> colors;

    void Create(LinesController* linesController, LineBehavior* lineBehavior) override;
    void LineFlashing(bool flashing) override;
    void LineBurn(bool burn, float burnDelay, std::function<void()> completeCallBack) override;
    void SetLineVisible(bool visible) override;

private:
    std::vector<LineRenderer*> Renderers() const;
};

}  // namespace Norq
