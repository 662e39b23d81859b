/*
 * Keeps the state of mouse, keys and touches for the current engine and answers the game's
 * questions about it. Event functions such as FingerDown, MouseButton and Key write the state, and
 * the queries read it. BeginFrame has to run before a frame's events are fed in, because it wipes
 * what lasts one frame only. While a holder has captured the input, events are still recorded, but
 * most game queries report nothing.
 */
#include "platform/Input.h"

#include <algorithm>
#include <array>

#include "platform/Engine.h"

namespace Norq {

namespace {
constexpr int kButtons = 3;
// Key values index the arrays directly, without a range check, so F12 has to stay the highest
// value in KeyCode.
constexpr int kKeys = static_cast<int>(KeyCode::F12) + 1;

struct State {
    // held lasts until the release; down and up last until the next BeginFrame.
    std::array<bool, kButtons> held{}, down{}, up{};
    Vector2 mouse{};
    std::vector<Touch> touches;
    std::vector<int> fingersChanged;
    std::array<bool, kKeys> keyHeld{}, keyDown{}, keyUp{};
    bool quit = false;
    int mouseFinger = -1;  // the finger that drives the simulated mouse
    bool simulateMouse = true;
    // Addresses serve only to tell holders apart; they are not dereferenced here.
    std::vector<const void*> holders;
    bool captured = false;
    std::vector<Touch> noTouches;  // stays empty: what a captured screen shows the game
};

State& S() {
    return Engine::Current().Service<State>();
}

bool ValidButton(int b) {
    return b >= 0 && b < kButtons;
}
int KeyIndex(KeyCode k) {
    return static_cast<int>(k);
}

// The pointer leads into the touches vector, so it must not be used after a touch is added or
// removed.
Touch* FindTouch(int id) {
    for (Touch& t : S().touches)
        if (t.fingerId == id) return &t;
    return nullptr;
}
}  // namespace

bool Input::GetMouseButton(int b) {
    return ValidButton(b) && !S().captured && S().held[b];
}
bool Input::GetMouseButtonDown(int b) {
    return ValidButton(b) && !S().captured && S().down[b];
}
bool Input::GetMouseButtonUp(int b) {
    return ValidButton(b) && !S().captured && S().up[b];
}
// Unlike the buttons, the position stays readable during a capture.
Vector2 Input::mousePosition() {
    return S().mouse;
}

int Input::touchCount() {
    return static_cast<int>(touches().size());
}
Touch Input::GetTouch(int i) {
    if (i < 0 || i >= touchCount()) return Touch{};
    return touches()[static_cast<std::size_t>(i)];
}
const std::vector<Touch>& Input::touches() {
    return S().captured ? S().noTouches : S().touches;
}

bool Input::GetKey(KeyCode k) {
    return !S().captured && S().keyHeld[KeyIndex(k)];
}
bool Input::GetKeyDown(KeyCode k) {
    return !S().captured && S().keyDown[KeyIndex(k)];
}
bool Input::GetKeyUp(KeyCode k) {
    return !S().captured && S().keyUp[KeyIndex(k)];
}
// Ignores the capture, so that whoever holds the input can still read keys.
bool Input::RawKeyDown(KeyCode k) {
    return S().keyDown[KeyIndex(k)];
}
void Input::Capture(const void* holder) {
    // A holder is listed once however often it captures, so one Release undoes it. With two
    // holders, the input stays captured until both have released.
    if (std::find(S().holders.begin(), S().holders.end(), holder) == S().holders.end())
        S().holders.push_back(holder);
    S().captured = true;
}
void Input::Release(const void* holder) {
    std::erase(S().holders, holder);
    S().captured = !S().holders.empty();
}
bool Input::captured() {
    return S().captured;
}
bool Input::anyKeyDown() {
    if (S().captured) return false;
    return std::any_of(S().keyDown.begin(), S().keyDown.end(), [](bool b) { return b; }) ||
           std::any_of(S().down.begin(), S().down.end(), [](bool b) { return b; });
}
bool Input::quitRequested() {
    return S().quit;
}

void Input::BeginFrame() {
    S().down.fill(false);
    S().up.fill(false);
    S().keyDown.fill(false);
    S().keyUp.fill(false);
    S().quit = false;
    S().fingersChanged.clear();
    // A finished touch stays visible for the rest of the frame in which it ended and goes here.
    std::erase_if(S().touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : S().touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
}

// Forgets held buttons, keys and touches without reporting them as released. The simulation
// setting and the holders survive, so a capture stays in force.
void Input::Reset() {
    const bool simulate = S().simulateMouse;
    std::vector<const void*> holders = std::move(S().holders);
    S() = State{};
    S().simulateMouse = simulate;
    S().holders = std::move(holders);
    S().captured = !S().holders.empty();
}

bool Input::ChangedThisFrame(int b) {
    return ValidButton(b) && (S().down[b] || S().up[b]);
}
bool Input::FingerChangedThisFrame(int id) {
    return std::find(S().fingersChanged.begin(), S().fingersChanged.end(), id) != S().fingersChanged.end();
}
bool Input::KeyChangedThisFrame(KeyCode k) {
    return S().keyDown[KeyIndex(k)] || S().keyUp[KeyIndex(k)];
}

void Input::MouseMove(Vector2 p) {
    S().mouse = p;
}

void Input::MouseButton(int b, bool down, Vector2 p) {
    S().mouse = p;
    // A repeated report of the same state sets no flag. A press and release within one frame leave
    // both down and up set, with held false.
    if (!ValidButton(b) || S().held[b] == down) return;
    S().held[b] = down;
    (down ? S().down : S().up)[b] = true;
}

void Input::FingerDown(int id, Vector2 p) {
    S().fingersChanged.push_back(id);
    if (Touch* t = FindTouch(id)) {
        t->position = p;
        return;
    }
    S().touches.push_back(Touch{id, p, {}, TouchPhase::Began});
    // One finger at a time drives button 0. When it lifts, the next finger to touch down takes
    // over, not one already resting on the screen.
    if (S().simulateMouse && S().mouseFinger < 0) {
        S().mouseFinger = id;
        MouseButton(0, true, p);
    }
}

void Input::FingerMove(int id, Vector2 p) {
    Touch* t = FindTouch(id);
    if (!t) return;
    // Adds up over the frame: moves of 3 and then 4 units give 7.
    t->deltaPosition = t->deltaPosition + (p - t->position);
    t->position = p;
    // A touch that began this frame keeps Began even if it moves, so the game does not miss its
    // start.
    if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
    if (S().mouseFinger == id) S().mouse = p;
}

void Input::FingerUp(int id, Vector2 p, bool canceled) {
    Touch* t = FindTouch(id);
    if (!t) return;
    S().fingersChanged.push_back(id);
    t->deltaPosition = t->deltaPosition + (p - t->position);
    t->position = p;
    t->phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    if (S().mouseFinger == id) {
        S().mouseFinger = -1;
        // Releases the button for a cancelled touch too, and even if simulation was switched off
        // meanwhile; otherwise it would stay held.
        MouseButton(0, false, p);
    }
}

void Input::Key(KeyCode k, bool down) {
    if (k == KeyCode::None) return;
    const int i = KeyIndex(k);
    // Filters out key repeat: only a real change of state sets keyDown or keyUp.
    if (S().keyHeld[i] == down) return;
    S().keyHeld[i] = down;
    (down ? S().keyDown : S().keyUp)[i] = true;
}

bool Input::simulateMouseWithTouches() {
    return S().simulateMouse;
}

void Input::SetSimulateMouseWithTouches(bool on) {
    S().simulateMouse = on;
}

void Input::Quit() {
    S().quit = true;
}

}  // namespace Norq
