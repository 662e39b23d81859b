/*
 * Compares the screen size and the settings with the values last used, and works out and applies a
 * new scale only when one differs. Start and Update both run Refresh, which clamps the settings
 * first, so values changed at run time stay in range too. width and height begin at 0, so the
 * first Refresh counts as a change.
 */
#include "widgets/SceneScaler.h"

#include <algorithm>
#include <sstream>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "widgets/ScreenSize.h"

namespace Norq {

void SceneScaler::OnValidate() {
    Height_Width = std::clamp(Height_Width, 0.0f, 1.0f);
    additionalScale = std::clamp(additionalScale, 0.0f, 1.0f);
    baseRatio = std::clamp(baseRatio, 0.3f, 2.5f);
    lerpRatio = std::clamp(lerpRatio, 0.3f, 2.5f);
    lerpScale = std::clamp(lerpScale, 0.3f, 2.5f);
}

float SceneScaler::BaseScale(float currRatio, float baseRatio, float heightWidth, float additionalScale) {
    const float r = currRatio / baseRatio;
    // With baseRatio 0.75, a screen of 1.5 gives r = 2: heightWidth 0 leaves 1, 0.5 gives 1.5 and
    // 1 gives 2. A screen of 0.375 gives r = 0.5: heightWidth 0 gives 0.5 and 1 gives 1.
    const float s = r < 1 ? r + (1 - r) * heightWidth : 1 + (r - 1) * heightWidth;
    return s * additionalScale;
}

void SceneScaler::Refresh() {
    OnValidate();
    const int w = ScreenSize::width(), h = ScreenSize::height();
    bool changed = w != width || h != height || baseRatio != baseRatioOld ||
                   Height_Width != Height_WidthOld || additionalScale != additionalScaleOld;
    if (useLerpScale) changed = changed || lerpRatio != lerpRatioOld || lerpScale != lerpScaleOld;
    if (changed) {
        width = w;
        height = h;
        baseRatioOld = baseRatio;
        Height_WidthOld = Height_Width;
        additionalScaleOld = additionalScale;
        currRatio = static_cast<float>(w) / static_cast<float>(h);
        if (useLerpScale) {
            lerpRatioOld = lerpRatio;
            lerpScaleOld = lerpScale;
            // Equal ratios would divide by zero, so sc then keeps its previous value.
            if (lerpRatio != baseRatio)
                sc = 1 + (currRatio - baseRatio) * (lerpScale - 1) / (lerpRatio - baseRatio);
        } else {
            sc = BaseScale(currRatio, baseRatio, Height_Width, additionalScale);
        }
        transform().localScale = Vector3{sc, sc, sc};
    }
    if (debug) {
        std::ostringstream line;
        line << "width: " << width << " ; height: " << height << " ;baseW/baseH: " << baseRatio
             << "currW/currH: " << currRatio << " ;scale: " << sc;
        Log::Info(line.str());
    }
}

}  // namespace Norq
