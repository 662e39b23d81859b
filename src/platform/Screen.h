#pragma once

namespace Norq {

// The logical screen every frame is laid out on: 1280x720 landscape, letter-boxed into the window.
// Screen points are logical pixels with the origin at the bottom left and y pointing up; pointer
// positions, camera projections and interface layout all use them.
struct Screen {
    static constexpr int width = 1280;
    static constexpr int height = 720;
};

}  // namespace Norq
