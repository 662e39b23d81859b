#pragma once

namespace Norq {

// The screen's size in pixels as the screen-fitting components read it every frame: the engine's
// screen, which the window (or the headless surface) keeps up to date. Until one tells it, it is
// 1280x720. Each engine run has its own.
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
