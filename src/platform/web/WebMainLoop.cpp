#include "platform/web/WebMainLoop.h"

#ifdef __EMSCRIPTEN__

#include <emscripten/emscripten.h>

#include <utility>

namespace Norq {

namespace {

struct Loop {
    std::function<bool()> frame;
};

void Step(void* arg) {
    auto* loop = static_cast<Loop*>(arg);
    if (loop->frame()) return;
    emscripten_cancel_main_loop();
    delete loop;
}

}  // namespace

void WebMainLoop::Run(std::function<bool()> frame) {
    // Owned by the loop: freed when the frame says the game is over.
    auto* loop = new Loop{std::move(frame)};
    // 0 frames a second: the browser's animation frame sets the pace. The call does not return; the
    // stack below it stays as it is, which keeps the caller's engine, window and input alive.
    emscripten_set_main_loop_arg(&Step, loop, 0, 1);
    __builtin_unreachable();
}

}  // namespace Norq

#else

#include <cstdlib>

namespace Norq {

void WebMainLoop::Run(std::function<bool()> frame) {
    while (frame()) {
    }
    std::exit(0);
}

}  // namespace Norq

#endif
