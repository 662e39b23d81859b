#pragma once
#include "platform/Math3D.h"
#include "platform/Screen.h"

namespace Norq {

// How the logical screen sits in a window's pixels: scaled uniformly to the largest size that fits,
// centred, with bars on the two sides that are left over. Output pixels have the origin at the top
// left and y pointing down, as the window system counts them.
struct LetterBox {
    float scale = 1;
    float offsetX = 0;
    float offsetY = 0;
    int outputWidth = Screen::width;
    int outputHeight = Screen::height;

    static LetterBox Fit(int outputWidth, int outputHeight, int logicalWidth = Screen::width,
                         int logicalHeight = Screen::height) {
        LetterBox b;
        b.outputWidth = outputWidth;
        b.outputHeight = outputHeight;
        if (outputWidth <= 0 || outputHeight <= 0 || logicalWidth <= 0 || logicalHeight <= 0) {
            b.scale = 0;
            return b;
        }
        const float sx = static_cast<float>(outputWidth) / logicalWidth;
        const float sy = static_cast<float>(outputHeight) / logicalHeight;
        b.scale = sx < sy ? sx : sy;
        b.offsetX = (outputWidth - logicalWidth * b.scale) * 0.5f;
        b.offsetY = (outputHeight - logicalHeight * b.scale) * 0.5f;
        return b;
    }

    // A screen point (y up) to output pixels (y down).
    Vector2 ToOutput(Vector2 screen) const {
        return {offsetX + screen.x * scale, offsetY + (Screen::height - screen.y) * scale};
    }
    // Output pixels to a screen point; points on the bars land outside 0..width / 0..height.
    Vector2 ToScreen(Vector2 output) const {
        if (scale <= 0) return {};
        return {(output.x - offsetX) / scale, Screen::height - (output.y - offsetY) / scale};
    }
    bool InsideLogical(Vector2 screen) const {
        return screen.x >= 0 && screen.y >= 0 && screen.x <= Screen::width && screen.y <= Screen::height;
    }
};

}  // namespace Norq
