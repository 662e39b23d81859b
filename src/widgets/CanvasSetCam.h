#pragma once
#include "platform/Component.h"
#include "platform/Object.h"

namespace Norq {

class Camera;
class Canvas;

// Gives its canvas the main camera once there is one (cameras of a scene may come to life after the
// canvas of an object kept across scenes).
class CanvasSetCam : public Component {
public:
    Weak<Camera> cam;
    Weak<Canvas> c;

    void Update() override;

private:
    bool reported_ = false;
};

}  // namespace Norq
