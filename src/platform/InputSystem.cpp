/*
 * Collects pointer, key and close events into one queue once a frame and plays them into the
 * shared Input state and the interface's pointer callbacks. PumpSdl translates SDL's events and
 * the Inject methods append theirs directly, so both kinds wait in the same order. Poll opens the
 * frame, pumps SDL and then applies entries from the front until Blocked reports one that would
 * undo a change of this frame. Attach hooks Poll to the engine's update; without it the owner
 * calls Poll itself. Positions are already screen points when they are queued.
 */
#include "platform/InputSystem.h"

#include <SDL.h>

#include "platform/Engine.h"
#include "platform/LetterBox.h"
#include "platform/RenderBackend.h"

namespace Norq {

InputSystem::InputSystem(RenderBackend* backend) : backend_(backend) {
    // Fingers are turned into the simulated mouse here, the same way for real and injected touches.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // A mouse click must not arrive a second time as a finger, since both would end up in the
    // queue.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // With the trap on, Android's back button comes in as SDLK_AC_BACK, which MapKey turns into
    // Escape, instead of leaving the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // If SDL's events can't start, PumpSdl does nothing and the system runs on injected events
    // alone. The flag also keeps the destructor from quitting a subsystem this object didn't
    // start.
    sdlEvents_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    Input::Reset();
}

InputSystem::~InputSystem() {
    // The callback holds a bare this, so it is cut before the rest is torn down.
    frameConnection_.Reset();
    if (sdlEvents_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    // The pointer and key state belong to the engine: once it is gone there is nothing to clear.
    if (Engine::Exists()) Input::Reset();
}

void InputSystem::Attach(Engine& engine) {
    // Kept as a plain pointer for the Quit step in Apply, so the engine has to stay alive as long
    // as polls go on.
    engine_ = &engine;
    frameConnection_ = engine.BeforeUpdateEvent.Connect([this] { Poll(); });
}

void InputSystem::Detach() {
    frameConnection_.Reset();
    engine_ = nullptr;
}

// Injected ids are used as they stand and bypass fingers_, so injected finger 0 and a real first
// finger share number 0.
void InputSystem::InjectPointerDown(Vector2 p, int id) {
    queue_.push_back({Kind::Down, id, p});
}
void InputSystem::InjectPointerMove(Vector2 p, int id) {
    queue_.push_back({Kind::Move, id, p});
}
void InputSystem::InjectPointerUp(Vector2 p, int id) {
    queue_.push_back({Kind::Up, id, p});
}
// A cancel carries no position; Apply takes one from the Input state.
void InputSystem::InjectPointerCancel(int id) {
    queue_.push_back({Kind::Cancel, id, {}});
}
void InputSystem::InjectClick(Vector2 p, int id) {
    InjectPointerDown(p, id);
    InjectPointerUp(p, id);
}
void InputSystem::InjectKey(KeyCode key, bool down) {
    queue_.push_back({Kind::Key, 0, {}, key, down});
}
void InputSystem::InjectKeyPress(KeyCode key) {
    InjectKey(key, true);
    InjectKey(key, false);
}
void InputSystem::InjectQuit() {
    queue_.push_back({Kind::Quit});
}

void InputSystem::PostSystemMouseButton(Vector2 screen, bool down) {
    const LetterBox b = backend_ ? backend_->letterBox() : LetterBox::Fit(Screen::Pixels().width, Screen::Pixels().height);
    // Window and output pixels match unless the display scales the window.
    const Vector2 w = b.ToOutput(screen);
    // The zeroed event has 0 as its mouse id, not SDL_TOUCH_MOUSEID, so PumpSdl accepts it as a
    // real mouse's.
    SDL_Event ev{};
    ev.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    ev.button.clicks = 1;
    // SDL's mouse events count in whole numbers, so the fraction is cut: 640.7 goes out as 640.
    ev.button.x = static_cast<int>(w.x);
    ev.button.y = static_cast<int>(w.y);
    SDL_PushEvent(&ev);
}

Vector2 InputSystem::FromWindow(float x, float y) const {
    if (backend_) return backend_->WindowToScreenPoint({x, y});
    return LetterBox::Fit(Screen::Pixels().width, Screen::Pixels().height).ToScreen({x, y});
}

// SDL gives finger positions as fractions of the window, so they are first scaled to output
// pixels. With a 1280x720 output and a logical screen of the same size, (0.5, 0.25) becomes pixel
// (640, 180) and then screen point (640, 540), as y turns upward.
Vector2 InputSystem::FromNormalized(float x, float y) const {
    const LetterBox b = backend_ ? backend_->letterBox() : LetterBox::Fit(Screen::Pixels().width, Screen::Pixels().height);
    return b.ToScreen({x * b.outputWidth, y * b.outputHeight});
}

// Maps SDL's finger ids to small numbers that stay fixed while the finger is down. Only a
// touch-down may create an entry; otherwise an unknown finger yields -1 and PumpSdl drops the
// event.
int InputSystem::FingerIndex(long long sdlFinger, bool create) {
    if (auto it = fingers_.find(sdlFinger); it != fingers_.end()) return it->second;
    if (!create) return -1;
    // The lowest free number, so the first finger on the screen is 0.
    int n = 0;
    // Each pass tests one candidate against the numbers in use, and the break skips the ++n, so n
    // is the free number on leaving. With 0 and 2 taken, 0 is refused, 1 is free and 1 is
    // returned.
    for (bool used = true; used; ++n) {
        used = false;
        for (auto& [k, v] : fingers_)
            if (v == n) used = true;
        if (!used) break;
    }
    fingers_[sdlFinger] = n;
    return n;
}

namespace {
KeyCode MapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_F12:
            return KeyCode::F12;
        // Keys outside the list become None, which PumpSdl keeps out of the queue.
        default:
            return KeyCode::None;
    }
}
}  // namespace

void InputSystem::PumpSdl() {
    if (!sdlEvents_) return;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT:
                queue_.push_back({Kind::Quit});
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Auto-repeat of a held key is dropped, so holding it counts as one press.
                if (ev.key.repeat) break;
                if (KeyCode k = MapKey(ev.key.keysym.sym); k != KeyCode::None)
                    queue_.push_back({Kind::Key, 0, {}, k, ev.type == SDL_KEYDOWN});
                break;
            case SDL_MOUSEMOTION:
                if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
                queue_.push_back(
                    {Kind::Move, kMouse,
                     FromWindow(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y))});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (ev.button.which == SDL_TOUCH_MOUSEID) break;
                const Vector2 p =
                    FromWindow(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y));
                const bool down = ev.type == SDL_MOUSEBUTTONDOWN;
                // The left button is queued as a pointer and reaches the interface too; right and
                // middle go only to Input, as buttons 1 and 2.
                if (ev.button.button == SDL_BUTTON_LEFT)
                    queue_.push_back({down ? Kind::Down : Kind::Up, kMouse, p});
                else if (ev.button.button == SDL_BUTTON_RIGHT)
                    queue_.push_back({Kind::MouseButton, 1, p, KeyCode::None, down});
                else if (ev.button.button == SDL_BUTTON_MIDDLE)
                    queue_.push_back({Kind::MouseButton, 2, p, KeyCode::None, down});
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const long long f = static_cast<long long>(ev.tfinger.fingerId);
                const int id = FingerIndex(f, ev.type == SDL_FINGERDOWN);
                if (id < 0) break;
                const Vector2 p = FromNormalized(ev.tfinger.x, ev.tfinger.y);
                const Kind k = ev.type == SDL_FINGERDOWN ? Kind::Down
                               : ev.type == SDL_FINGERUP ? Kind::Up
                                                         : Kind::Move;
                queue_.push_back({k, id, p});
                // The number is free again at once, though its Up may still wait in the queue. A
                // new finger can take it, because its Down stands behind that Up.
                if (ev.type == SDL_FINGERUP) fingers_.erase(f);
                break;
            }
            case SDL_WINDOWEVENT:
                // The real release may go to another window once focus is lost, so a held button
                // is let go here at the last known position.
                if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST && Input::GetMouseButton(0))
                    queue_.push_back({Kind::Up, kMouse, Input::mousePosition()});
                break;
            default:
                break;
        }
    }
}

// Presses can be held back as well as releases. Moves and quits change no pressed state and never
// hold up the queue.
bool InputSystem::Blocked(const Pending& e) const {
    switch (e.kind) {
        case Kind::Down:
        case Kind::Up:
        case Kind::Cancel:
            return e.id == kMouse ? Input::ChangedThisFrame(0) : Input::FingerChangedThisFrame(e.id);
        case Kind::MouseButton:
            return Input::ChangedThisFrame(e.id);
        case Kind::Key:
            return Input::KeyChangedThisFrame(e.key);
        default:
            return false;
    }
}

// Input is updated before ui_ is told, so an interface callback that polls Input finds the new
// state.
void InputSystem::Apply(const Pending& e) {
    const bool mouse = e.id == kMouse;
    switch (e.kind) {
        case Kind::Down:
            if (mouse)
                Input::MouseButton(0, true, e.position);
            else
                Input::FingerDown(e.id, e.position);
            ui_.PointerDown(e.id, e.position);
            break;
        case Kind::Move:
            if (mouse)
                Input::MouseMove(e.position);
            else
                Input::FingerMove(e.id, e.position);
            ui_.PointerMove(e.id, e.position);
            break;
        case Kind::Up:
            if (mouse)
                Input::MouseButton(0, false, e.position);
            else
                Input::FingerUp(e.id, e.position);
            ui_.PointerUp(e.id, e.position);
            break;
        case Kind::Cancel:
            if (mouse)
                Input::MouseButton(0, false, Input::mousePosition());
            else
                Input::FingerUp(e.id, Input::GetTouch(0).position, true);
            ui_.PointerCancel(e.id);
            break;
        case Kind::MouseButton:
            Input::MouseButton(e.id, e.down, e.position);
            break;
        case Kind::Key:
            Input::Key(e.key, e.down);
            break;
        case Kind::Quit:
            Input::Quit();
            // Listeners hear of the close before the engine is asked to quit.
            QuitEvent();
            if (engine_) engine_->Quit();
            break;
    }
}

void InputSystem::Poll() {
    // The new frame has to open before Blocked is asked, or an event held back last time would
    // still count as blocked.
    Input::BeginFrame();
    PumpSdl();
    // A release that would undo a press of this same frame waits for the next frame, and with it
    // everything after it, so that the order of events is kept.
    while (!queue_.empty()) {
        // A copy, because the entry is popped before Apply runs. Events that callbacks inject go
        // to the back and are handled in this same loop unless something blocks. Two clicks queued
        // together take four polls: down, up, down, up.
        const Pending e = queue_.front();
        if (Blocked(e)) break;
        queue_.pop_front();
        Apply(e);
    }
}

}  // namespace Norq
