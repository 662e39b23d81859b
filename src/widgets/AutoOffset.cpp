/*
 * Moves an object in proportion to the screen's aspect ratio, recomputing only when the screen
 * size or a setting has changed.
 */
#include "widgets/AutoOffset.h"

#include <algorithm>
#include <sstream>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "widgets/ScreenSize.h"

namespace Norq {

void AutoOffset::OnValidate() {
    baseRatio = std::clamp(baseRatio, 0.3f, 2.5f);
    lerpRatio = std::clamp(lerpRatio, 0.3f, 2.5f);
}

void AutoOffset::Refresh() {
    OnValidate();
    const int w = ScreenSize::width(), h = ScreenSize::height();
    const Vector2 d = lerpOffset - lerpOffsetOld;
    // The offset counts as changed from a distance of about 0.00001. baseRatioOld starts at 0,
    // below the clamp's 0.3, so the first call passes.
    const bool changed = w != width || h != height || baseRatio != baseRatioOld ||
                         lerpRatio != lerpRatioOld || d.x * d.x + d.y * d.y >= 1e-10f;
    if (!changed) return;
    width = w;
    height = h;
    baseRatioOld = baseRatio;
    lerpRatioOld = lerpRatio;
    lerpOffsetOld = lerpOffset;
    currRatio = static_cast<float>(w) / static_cast<float>(h);
    // Two equal ratios give no line to move on: the object stays where it is.
    if (lerpRatio == baseRatio) return;
    // With ratios 0.75 and 1, a 0.875 screen gives half of lerpOffset and a 1.5 screen gives 0.75
    // / 0.25 = 3 times it.
    currentLerpOffset = lerpOffset * ((currRatio - baseRatio) / (lerpRatio - baseRatio));
    transform().localPosition = Vector3{currentLerpOffset.x, currentLerpOffset.y, 0};
    if (debug) {
        std::ostringstream line;
        line << "width: " << width << " ; height: " << height << " ;offset: " << currentLerpOffset.x << ", "
             << currentLerpOffset.y;
        Log::Info(line.str());
    }
}

}  // namespace Norq
