#pragma once
#include <functional>

#include "platform/Component.h"
#include "platform/Screen.h"

namespace Norq {

// Places a scene's pieces for the screen's shape: calls arrange once when it starts and again
// whenever the screen's size changes (a resized window, a phone turned round), so one arrangement
// serves portrait and landscape alike. It costs one comparison a frame otherwise.
class ScreenLayout : public Component {
public:
    std::function<void(const Screen::Size&)> arrange;

    void Start() override { Refresh(); }
    void Update() override { Refresh(); }
    // Arranges now if the screen changed since the last time (or it never did).
    void Refresh();

private:
    bool done_ = false;
    unsigned version_ = 0;
};

}  // namespace Norq
