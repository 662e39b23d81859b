#pragma once
#include <vector>

#include "platform/Math3D.h"

namespace Norq {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// One finger on the screen. Positions are screen points (logical pixels, y up).
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// The keys the game reacts to. The Android back key arrives as Escape.
enum class KeyCode { None, Escape, Return, Space, Backspace, LeftArrow, RightArrow, UpArrow, DownArrow, F12 };

// The state of the pointers and keys in the current frame, for components to poll. The input system
// fills it at the start of every frame; a press and a release that arrive in the same frame are
// spread over two frames, so every press is seen down and then up.
//
// Mouse button 0 is the left button. With simulateMouseWithTouches (on by default) the first finger
// also acts as mouse button 0, so code written for the mouse works on touch screens.
class Input {
public:
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();

    static int touchCount();
    // The i-th finger on the screen (in the order they touched); a default touch when out of range.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();
    // The window was asked to close in this frame.
    static bool quitRequested();

    // While a full-screen overlay outside the scenes holds the screen (a house ad, the note before
    // it), the game's queries above see no pointer, finger or key: taps and the back key are the
    // overlay's alone. Each holder captures and releases for itself; the screen is the game's again
    // when the last one let go. Holders read the keys through RawKeyDown.
    static void Capture(const void* holder);
    static void Release(const void* holder);
    static bool captured();
    static bool RawKeyDown(KeyCode key);

    static bool simulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool on);

    // Feeding, for the input system and tests. Frame boundaries first, then the events of the frame.
    static void BeginFrame();
    static void Reset();
    // Whether an event for this button, finger or key would undo a change made in this frame (then it
    // waits for the next frame).
    static bool ChangedThisFrame(int mouseButton);
    static bool FingerChangedThisFrame(int fingerId);
    static bool KeyChangedThisFrame(KeyCode key);
    static void MouseMove(Vector2 position);
    static void MouseButton(int button, bool down, Vector2 position);
    static void FingerDown(int fingerId, Vector2 position);
    static void FingerMove(int fingerId, Vector2 position);
    static void FingerUp(int fingerId, Vector2 position, bool canceled = false);
    static void Key(KeyCode key, bool down);
    static void Quit();
};

}  // namespace Norq
