/*
 * Checks every frame for a camera and a canvas, and joins them once both are found.
 */
#include "widgets/CanvasSetCam.h"

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace Norq {

void CanvasSetCam::Update() {
    if (!cam) cam = Camera::main();
    if (!c) c = GetComponent<Canvas>();
    if (!cam || !c) {
        // Once until it is found, not every frame.
        if (!reported_) Log::Warning("Camera not set to canvas, canvas component not found");
        reported_ = true;
        return;
    }
    reported_ = false;
    // A camera the canvas already has is kept, even if it is not cam.
    if (!c->worldCamera) {
        c->worldCamera = cam.get();
        Log::Info("Camera set complete");
    }
}

}  // namespace Norq
