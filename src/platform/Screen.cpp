/*
 * Derives the logical screen from the output's pixel size and keeps both in the running engine.
 * SetPixels clamps and stores a new size, recomputes the logical one through LogicalFor and raises
 * the version. The getters read that state, or defaults when no engine exists.
 */
#include "platform/Screen.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"

namespace Norq {

namespace {
Screen::State* CurrentState() {
    return Engine::Exists() ? &Engine::Current().ScreenData() : nullptr;
}
}  // namespace

Screen::Size Screen::Logical() {
    const Screen::State* s = CurrentState();
    return s ? s->logical : Size{};
}

Screen::Size Screen::Pixels() {
    const Screen::State* s = CurrentState();
    return s ? s->pixels : Size{};
}

unsigned Screen::version() {
    const Screen::State* s = CurrentState();
    return s ? s->version : 0;
}

void Screen::SetPixels(int width, int height) {
    Screen::State* s = CurrentState();
    if (!s) return;
    const Size pixels{std::max(width, 1), std::max(height, 1)};
    // Compared after clamping, so repeating a size does not raise the version.
    if (pixels == s->pixels) return;
    s->pixels = pixels;
    s->logical = LogicalFor(pixels.width, pixels.height);
    ++s->version;
}

Screen::Size Screen::LogicalFor(int pixelWidth, int pixelHeight) {
    const int w = std::max(pixelWidth, 1), h = std::max(pixelHeight, 1);
    // A square output counts as landscape: 1000x1000 becomes 1280x1280.
    const bool portrait = h > w;
    const double designW = portrait ? kDesignShort : kDesignLong;
    const double designH = portrait ? kDesignLong : kDesignShort;
    // For 1920x1200 this is min(1.5, 1.67) = 1.5, which gives 1280x800.
    const double scale = std::min(w / designW, h / designH);
    // The side that limits the scale is exactly the design's; the other grows to the output's shape.
    Size s;
    s.width = std::max(static_cast<int>(designW), static_cast<int>(std::lround(w / scale)));
    s.height = std::max(static_cast<int>(designH), static_cast<int>(std::lround(h / scale)));
    return s;
}

}  // namespace Norq
