#pragma once
#include <string>
#include <vector>

#include "core/SlotLineRenderer.h"
#include "platform/Gradient.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"

namespace Norq {

// Draws a payline as stretched segment sprites between its points and a dot sprite on every point.
// Without textures it makes its own from the gradient: a strip along the segment and a radial dot.
class GradientLineRenderer : public SlotLineRenderer {
public:
    Gradient gradient;
    std::string material = "Sprites/Default";
    SpritePtr lineTexture;
    SpritePtr dotTexture;
    bool useBehColor = true;
    int sortingOrder = 0;

    std::vector<Weak<SpriteRenderer>> rend;
    std::vector<Color> colors;

    void Create(LinesController* linesController, LineBehavior* lineBehavior) override;
    void LineFlashing(bool flashing) override;
    void LineBurn(bool burn, float burnDelay, std::function<void()> completeCallBack) override;
    void SetLineVisible(bool visible) override;

    static SpritePtr MakeLineTexture(const Gradient& g);
    static SpritePtr MakeDotTexture(const Gradient& g);

private:
    SpriteRenderer* AddPiece(const std::string& name, SpritePtr sprite, Color tint, int order);
};

// Shared by the renderers that show the whole line at once while burning.
Routine ShowWhileSelectedC(SlotLineRenderer* renderer, float burnDelay,
                           std::function<void()> completeCallBack, std::shared_ptr<bool> cancel);

}  // namespace Norq
