#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Math3D.h"
#include "platform/Transform.h"

namespace Norq {

// An orthographic view of the world. It looks along its own +z axis (from a negative z towards the
// scene); the view is 2 * orthographicSize world units high and 16:9 wide, centred on the camera.
// Parallel projection keeps sizes independent of distance, but turning is seen: a quad turned about
// the horizontal axis (a reel cell) is foreshortened by the cosine of its angle, and a quad whose
// front faces away from the camera is not drawn.
class Camera : public Component {
public:
    float orthographicSize = 5;
    Color backgroundColor{0.05f, 0.05f, 0.1f, 1};
    bool clearBackground = true;
    // Cameras draw in rising depth; later ones draw over earlier ones.
    int depth = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnValidate() override;
    ~Camera() override;

    // The camera tagged "MainCamera", else the first enabled one; null when there is none.
    static Camera* main();
    static const std::vector<Camera*>& allCameras();

    // Logical screen pixels per world unit.
    float pixelsPerUnit() const;
    float orthographicWidth() const;
    // World to screen point (logical pixels, y up); z is the distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // Screen point to world; z of the argument is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector2 ScreenToWorldPoint(Vector2 screen) const;
    // The camera's view space: x right, y up, z forward, in world units.
    Matrix34 worldToCameraMatrix() const;
    // The direction the camera looks along, in world space.
    Vector3 forward() const;

private:
    bool registered_ = false;
};

}  // namespace Norq
