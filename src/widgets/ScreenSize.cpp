/*
 * Keeps one width and height per engine, fetched through Engine::Current() on each call, so a
 * current engine is needed.
 */
#include "widgets/ScreenSize.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Screen.h"

namespace Norq {

struct ScreenSize::State {
    int width = Screen::width;
    int height = Screen::height;
};

ScreenSize::State& ScreenSize::S() {
    return Engine::Current().Service<State>();
}

int ScreenSize::width() {
    return S().width;
}

int ScreenSize::height() {
    return S().height;
}

float ScreenSize::ratio() {
    return static_cast<float>(S().width) / static_cast<float>(S().height);
}

void ScreenSize::Set(int width, int height) {
    // The floor of 1 keeps ratio() from dividing by zero.
    S().width = std::max(width, 1);
    S().height = std::max(height, 1);
}

}  // namespace Norq
