#include "widgets/ScreenSize.h"

#include "platform/Screen.h"

namespace Norq {

// The size lives with the engine's screen, which the window or the headless picture keeps up to date.
int ScreenSize::width() {
    return Screen::Pixels().width;
}

int ScreenSize::height() {
    return Screen::Pixels().height;
}

float ScreenSize::ratio() {
    const Screen::Size s = Screen::Pixels();
    return static_cast<float>(s.width) / static_cast<float>(s.height);
}

void ScreenSize::Set(int width, int height) {
    Screen::SetPixels(width, height);
}

}  // namespace Norq
