#pragma once
#include <deque>
#include <map>

#include "platform/Event.h"
#include "platform/Input.h"
#include "platform/Math3D.h"
#include "platform/UIEventSystem.h"

namespace Norq {

class Engine;
class RenderBackend;

// Reads the window system's events once a frame (before the components update) and turns them into
// the Input state and the interface pointer callbacks: the mouse and every finger, the back key
// (Escape or the Android back key) and the window's close request, which asks the engine to quit.
// Window coordinates are mapped through the backend's letter-box to screen points.
//
// Tests and tools inject events in screen points; they are delivered at the next poll, in order, the
// same way as real ones.
class InputSystem {
public:
    static constexpr int kMouse = UIEventSystem::kMousePointerId;

    // Without a backend, window coordinates are taken as 1280x720 logical pixels.
    explicit InputSystem(RenderBackend* backend = nullptr);
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // Polls at the start of every frame of the engine; a close request makes the engine quit.
    void Attach(Engine& engine);
    void Detach();
    void Poll();

    // Synthetic events, in screen points. pointerId kMouse is the left mouse button, 0 and up are
    // fingers.
    void InjectPointerDown(Vector2 screen, int pointerId = kMouse);
    void InjectPointerMove(Vector2 screen, int pointerId = kMouse);
    void InjectPointerUp(Vector2 screen, int pointerId = kMouse);
    void InjectPointerCancel(int pointerId);
    // A tap: down now, up in the next frame.
    void InjectClick(Vector2 screen, int pointerId = kMouse);
    void InjectKey(KeyCode key, bool down);
    // A key press and release (seen down in one frame and up in the next).
    void InjectKeyPress(KeyCode key);
    void InjectQuit();
    // Mouse button events posted to the window system's own queue (as a real mouse would send them),
    // at a screen point: the whole path from SDL's events through the letter-box is exercised.
    void PostSystemMouseButton(Vector2 screen, bool down);

    UIEventSystem& eventSystem() { return ui_; }
    // Raised when the window is asked to close (also quits the attached engine).
    Event<> QuitEvent;

private:
    enum class Kind { Down, Move, Up, Cancel, MouseButton, Key, Quit };
    struct Pending {
        Kind kind;
        int id = kMouse;  // pointer id, or mouse button for MouseButton
        Vector2 position{};
        KeyCode key = KeyCode::None;
        bool down = false;
    };

    void PumpSdl();
    bool Blocked(const Pending& e) const;
    void Apply(const Pending& e);
    Vector2 FromWindow(float x, float y) const;
    Vector2 FromNormalized(float x, float y) const;
    int FingerIndex(long long sdlFinger, bool create);

    RenderBackend* backend_;
    bool sdlEvents_ = false;
    UIEventSystem ui_;
    std::deque<Pending> queue_;
    std::map<long long, int> fingers_;
    Engine* engine_ = nullptr;
    Connection frameConnection_;
};

}  // namespace Norq
