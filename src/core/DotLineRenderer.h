#pragma once
#include <string>
#include <vector>

#include "core/SlotLineRenderer.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"

namespace Norq {

// Draws a payline as dots along its path; burning switches the dots on from the start of the line to
// its end, three per frame.
class DotLineRenderer : public SlotLineRenderer {
public:
    SpritePtr dotSprite;
    std::string material = "Sprites/Default";
    int sortingOrder = 0;
    float dotDistance = 2;
    // Tint the dots with the line's colour.
    bool useBehColor = true;

    std::vector<Weak<SpriteRenderer>> rend;
    std::vector<Color> colors;

    void Create(LinesController* linesController, LineBehavior* lineBehavior) override;
    void LineFlashing(bool flashing) override;
    void LineBurn(bool burn, float burnDelay, std::function<void()> completeCallBack) override;
    void SetLineVisible(bool visible) override;

    // Dot positions for a path: every segment's start, m - 1 evenly spaced dots inside it, and the end
    // of the last segment; m = round(L / dotDistance + 1) - 1 (halves to even), 1 for short segments.
    static std::vector<Vector3> DotPositions(const std::vector<Vector3>& points, float dotDistance);

private:
    Routine BurnC(float burnDelay, std::function<void()> completeCallBack, std::shared_ptr<bool> cancel);
    void RestoreColors();
};

}  // namespace Norq
