#pragma once

namespace Norq {

// The logical screen every frame is laid out on. Its short side is at least 720 logical pixels and
// its long side at least 1280, with the shape of the window (or the off-screen picture): a landscape
// window of any ratio gets 1280x720 widened or heightened to its shape, a portrait one 720x1280 the
// same way, and the logical screen is then scaled uniformly into the window without bars. Text and
// buttons are therefore never smaller than on a 1280x720 window of the same scale.
//
// Screen points are logical pixels with the origin at the bottom left and y pointing up; pointer
// positions, camera projections and interface layout all use them. Each engine has its own screen;
// without an engine it is 1280x720.
class Screen {
public:
    static constexpr int kDesignLong = 1280;
    static constexpr int kDesignShort = 720;

    struct Size {
        int width = kDesignLong;
        int height = kDesignShort;
        bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    };
    // An engine's screen: asked for by every interface element's layout, so kept by the engine itself.
    struct State {
        Size pixels;
        Size logical;
        unsigned version = 0;
    };

    static int width() { return Logical().width; }
    static int height() { return Logical().height; }
    static Size Logical();
    // The output's size in pixels (window or off-screen picture).
    static Size Pixels();
    static bool portrait() { return height() > width(); }
    // Bumped whenever the size changes, so that layouts can check cheaply whether to work again.
    static unsigned version();

    // Whoever owns the output tells the screen its size in pixels when it is known and whenever it
    // changes; sizes below one pixel count as one.
    static void SetPixels(int width, int height);
    // The logical screen for an output of this many pixels.
    static Size LogicalFor(int pixelWidth, int pixelHeight);
};

}  // namespace Norq
