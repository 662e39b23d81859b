/*
 * Shows a running average of the frame time as text.
 */
#include "widgets/FPS.h"

#include <cstdio>

#include "platform/Time.h"
#include "platform/UIText.h"

namespace Norq {

std::string FPS::Format(float dt) {
    const double fps = dt > 0 ? 1.0 / dt : 0.0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "FPS: %02.0f (%04.1f ms)", fps, static_cast<double>(dt) * 1000.0);
    return buf;
}

void FPS::Update() {
    // Closes a tenth of the gap each frame; starting from 0, the first readouts are too high.
    deltaTime += (Time::unscaledDeltaTime() - deltaTime) * 0.1f;
    if (UIText* t = fpsText.get()) t->SetText(Format(deltaTime));
}

}  // namespace Norq
