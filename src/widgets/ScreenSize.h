#pragma once

namespace Norq {

// The screen's size in pixels as the screen-fitting components read it every frame. Whoever owns the
// window (or the headless surface) tells it when the size is known and whenever it changes; until
// then it is the logical 1280x720 screen. Each engine run has its own.
class ScreenSize {
public:
    static int width();
    static int height();
    // Width / height; below 1 on a portrait screen.
    static float ratio();
    // Sizes below one pixel count as one.
    static void Set(int width, int height);

private:
    struct State;
    static State& S();
};

}  // namespace Norq
