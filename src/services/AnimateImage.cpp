/*
 * Offsets the image each frame by a sine of game time from the position saved at start.
 */
#include "services/AnimateImage.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace Norq {

void AnimateImage::Start() {
    targetImage = gameObject()->GetComponent<UIImage>();
    if (!targetImage) {
        Log::Error("AnimateImage: no image found on " + gameObject()->name);
        SetEnabled(false);
        return;
    }
    initialPosition = targetImage->transform().localPosition;
}

void AnimateImage::Update() {
    UIImage* image = targetImage.get();
    if (!image) return;
    Vector3 p = initialPosition;
    // Computed from the saved position, not the last one, so no drift builds up; defaults swing 50
    // units either way.
    p.y += amplitude * static_cast<float>(std::sin(Time::time() * animationSpeed));
    image->transform().localPosition = p;
}

}  // namespace Norq
