#pragma once
#include <functional>

namespace Norq {

// The browser's own frame loop driving the game. A page may not block in a loop of its own, so the
// browser calls one frame at a time, on its animation frames.
class WebMainLoop {
public:
    // Calls frame once per animation frame until it returns false. Never returns to the caller: the
    // browser keeps the caller's objects in place for the frames that follow.
    [[noreturn]] static void Run(std::function<bool()> frame);
};

}  // namespace Norq
