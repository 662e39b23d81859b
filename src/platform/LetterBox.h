#pragma once
#include "platform/Math3D.h"
#include "platform/Screen.h"

namespace Norq {

// How the logical screen sits in a window's pixels: scaled uniformly to the largest size that fits,
// centred. The logical screen takes the output's shape, so whatever is left over is under a pixel.
// Output pixels have the origin at the top left and y pointing down, as the window system counts them.
struct LetterBox {
    float scale = 1;
    float offsetX = 0;
    float offsetY = 0;
    int outputWidth = Screen::kDesignLong;
    int outputHeight = Screen::kDesignShort;
    int logicalWidth = Screen::kDesignLong;
    int logicalHeight = Screen::kDesignShort;

    static LetterBox Fit(int outputWidth, int outputHeight, int logicalWidth, int logicalHeight) {
        LetterBox b;
        b.outputWidth = outputWidth;
        b.outputHeight = outputHeight;
        b.logicalWidth = logicalWidth;
        b.logicalHeight = logicalHeight;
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
    // An output of this size with the logical screen of its shape.
    static LetterBox Fit(int outputWidth, int outputHeight) {
        const Screen::Size s = Screen::LogicalFor(outputWidth, outputHeight);
        return Fit(outputWidth, outputHeight, s.width, s.height);
    }

    // A screen point (y up) to output pixels (y down).
    Vector2 ToOutput(Vector2 screen) const {
        return {offsetX + screen.x * scale, offsetY + (logicalHeight - screen.y) * scale};
    }
    // Output pixels to a screen point; points beyond the output land outside 0..width / 0..height.
    Vector2 ToScreen(Vector2 output) const {
        if (scale <= 0) return {};
        return {(output.x - offsetX) / scale, logicalHeight - (output.y - offsetY) / scale};
    }
    bool InsideLogical(Vector2 screen) const {
        return screen.x >= 0 && screen.y >= 0 && screen.x <= logicalWidth && screen.y <= logicalHeight;
    }
};

}  // namespace Norq
