/*
 * Keeps the engine's list of enabled cameras and converts between world and logical screen points.
 * OnEnable adds a camera to the list, OnDisable or the destructor takes it out, and main()
 * searches it. Both conversions use the same unscaled placement and pixelsPerUnit(), so one undoes
 * the other.
 */
#include "platform/Camera.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"

namespace Norq {

namespace {
struct CameraList {
    std::vector<Camera*> live;
};

std::vector<Camera*>& Live() {
    return Engine::Current().Service<CameraList>().live;
}
}  // namespace

Camera::~Camera() {
    if (registered_ && Engine::Exists()) std::erase(Live(), this);
}

void Camera::OnEnable() {
    if (!registered_) Live().push_back(this);
    registered_ = true;
}

void Camera::OnDisable() {
    if (registered_) std::erase(Live(), this);
    registered_ = false;
}

void Camera::OnValidate() {
    orthographicSize = std::max(orthographicSize, 0.01f);
}

// A tagged camera wins wherever it stands in the list; otherwise the one enabled earliest is
// taken. Destroyed cameras can still be listed, so they are skipped.
Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Live()) {
        if (!c->IsAlive()) continue;
        if (c->gameObject()->tag == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

const std::vector<Camera*>& Camera::allCameras() {
    return Live();
}

// On a screen 720 high, size 5 gives 720 / 10 = 72 pixels per unit. The floor prevents division by
// zero when the size was set without OnValidate.
float Camera::pixelsPerUnit() const {
    return Screen::height() / (2.0f * std::max(orthographicSize, 0.01f));
}

float Camera::orthographicWidth() const {
    return orthographicSize * static_cast<float>(Screen::width()) / Screen::height();
}

Matrix34 Camera::worldToCameraMatrix() const {
    // Scale on the camera object does not zoom: only position and rotation place the view.
    return Matrix34::TRS(transform().position(), transform().rotation(), Vector3::one()).Inverse();
}

Vector3 Camera::forward() const {
    return transform().rotation() * Vector3{0, 0, 1};
}

// At 72 pixels per unit on 1280x720, view point (1, 2) lands at (712, 504).
Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 v = worldToCameraMatrix().MultiplyPoint(world);
    const float ppu = pixelsPerUnit();
    return {Screen::width() * 0.5f + v.x * ppu, Screen::height() * 0.5f + v.y * ppu, v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const float ppu = pixelsPerUnit();
    const Vector3 v{(screen.x - Screen::width() * 0.5f) / ppu, (screen.y - Screen::height() * 0.5f) / ppu,
                    screen.z};
    return Matrix34::TRS(transform().position(), transform().rotation(), Vector3::one()).MultiplyPoint(v);
}

Vector2 Camera::ScreenToWorldPoint(Vector2 screen) const {
    const Vector3 w = ScreenToWorldPoint(Vector3{screen.x, screen.y, 0});
    return {w.x, w.y};
}

}  // namespace Norq
