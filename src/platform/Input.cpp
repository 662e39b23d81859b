#include "platform/Input.h"

#include <algorithm>
#include <array>

namespace Norq {

bool Input::simulateMouseWithTouches = true;

namespace {
constexpr int kButtons = 3;
constexpr int kKeys = static_cast<int>(KeyCode::F12) + 1;

struct State {
    std::array<bool, kButtons> held{}, down{}, up{};
    Vector2 mouse{};
    std::vector<Touch> touches;
    std::vector<int> fingersChanged;
    std::array<bool, kKeys> keyHeld{}, keyDown{}, keyUp{};
    bool quit = false;
    int mouseFinger = -1;  // the finger that drives the simulated mouse
};
State g;

bool ValidButton(int b) {
    return b >= 0 && b < kButtons;
}
int KeyIndex(KeyCode k) {
    return static_cast<int>(k);
}

Touch* FindTouch(int id) {
    for (Touch& t : g.touches)
        if (t.fingerId == id) return &t;
    return nullptr;
}
}  // namespace

bool Input::GetMouseButton(int b) {
    return ValidButton(b) && g.held[b];
}
bool Input::GetMouseButtonDown(int b) {
    return ValidButton(b) && g.down[b];
}
bool Input::GetMouseButtonUp(int b) {
    return ValidButton(b) && g.up[b];
}
Vector2 Input::mousePosition() {
    return g.mouse;
}

int Input::touchCount() {
    return static_cast<int>(g.touches.size());
}
Touch Input::GetTouch(int i) {
    if (i < 0 || i >= touchCount()) return Touch{};
    return g.touches[static_cast<std::size_t>(i)];
}
const std::vector<Touch>& Input::touches() {
    return g.touches;
}

bool Input::GetKey(KeyCode k) {
    return g.keyHeld[KeyIndex(k)];
}
bool Input::GetKeyDown(KeyCode k) {
    return g.keyDown[KeyIndex(k)];
}
bool Input::GetKeyUp(KeyCode k) {
    return g.keyUp[KeyIndex(k)];
}
bool Input::anyKeyDown() {
    return std::any_of(g.keyDown.begin(), g.keyDown.end(), [](bool b) { return b; }) ||
           std::any_of(g.down.begin(), g.down.end(), [](bool b) { return b; });
}
bool Input::quitRequested() {
    return g.quit;
}

void Input::BeginFrame() {
    g.down.fill(false);
    g.up.fill(false);
    g.keyDown.fill(false);
    g.keyUp.fill(false);
    g.quit = false;
    g.fingersChanged.clear();
    std::erase_if(g.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : g.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
}

void Input::Reset() {
    g = State{};
}

bool Input::ChangedThisFrame(int b) {
    return ValidButton(b) && (g.down[b] || g.up[b]);
}
bool Input::FingerChangedThisFrame(int id) {
    return std::find(g.fingersChanged.begin(), g.fingersChanged.end(), id) != g.fingersChanged.end();
}
bool Input::KeyChangedThisFrame(KeyCode k) {
    return g.keyDown[KeyIndex(k)] || g.keyUp[KeyIndex(k)];
}

void Input::MouseMove(Vector2 p) {
    g.mouse = p;
}

void Input::MouseButton(int b, bool down, Vector2 p) {
    g.mouse = p;
    if (!ValidButton(b) || g.held[b] == down) return;
    g.held[b] = down;
    (down ? g.down : g.up)[b] = true;
}

void Input::FingerDown(int id, Vector2 p) {
    g.fingersChanged.push_back(id);
    if (Touch* t = FindTouch(id)) {
        t->position = p;
        return;
    }
    g.touches.push_back(Touch{id, p, {}, TouchPhase::Began});
    if (simulateMouseWithTouches && g.mouseFinger < 0) {
        g.mouseFinger = id;
        MouseButton(0, true, p);
    }
}

void Input::FingerMove(int id, Vector2 p) {
    Touch* t = FindTouch(id);
    if (!t) return;
    t->deltaPosition = t->deltaPosition + (p - t->position);
    t->position = p;
    if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
    if (g.mouseFinger == id) g.mouse = p;
}

void Input::FingerUp(int id, Vector2 p, bool canceled) {
    Touch* t = FindTouch(id);
    if (!t) return;
    g.fingersChanged.push_back(id);
    t->deltaPosition = t->deltaPosition + (p - t->position);
    t->position = p;
    t->phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    if (g.mouseFinger == id) {
        g.mouseFinger = -1;
        MouseButton(0, false, p);
    }
}

void Input::Key(KeyCode k, bool down) {
    if (k == KeyCode::None) return;
    const int i = KeyIndex(k);
    if (g.keyHeld[i] == down) return;
    g.keyHeld[i] = down;
    (down ? g.keyDown : g.keyUp)[i] = true;
}

void Input::Quit() {
    g.quit = true;
}

}  // namespace Norq
