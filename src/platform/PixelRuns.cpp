#include "platform/PixelRuns.h"

#include <algorithm>
#include <cstring>

namespace Norq {

PixelRuns PixelRuns::Measure(const std::uint32_t* pixels, int width, int height, int pitchBytes) {
    PixelRuns r;
    if (!pixels || width <= 0 || height <= 0 || width > 0xffff || height > 0xffff) return r;
    r.width_ = width;
    r.height_ = height;
    r.rowStart_.reserve(static_cast<std::size_t>(height) + 1);
    for (int y = 0; y < height; ++y) {
        r.rowStart_.push_back(static_cast<std::uint32_t>(r.runs_.size()));
        const auto* row = reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(pixels) +
                                                                  static_cast<std::ptrdiff_t>(y) * pitchBytes);
        int x = 0;
        while (x < width) {
            const std::uint32_t a = row[x] >> 24;
            if (a == 0) {
                ++x;
                continue;
            }
            const bool opaque = a == 0xff;
            int e = x + 1;
            while (e < width && ((row[e] >> 24) == 0xff) == opaque && (row[e] >> 24) != 0) ++e;
            r.runs_.push_back(Run{static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(e - x), opaque});
            x = e;
        }
    }
    r.rowStart_.push_back(static_cast<std::uint32_t>(r.runs_.size()));
    return r;
}

void BlendRuns(const std::uint32_t* pixels, int pitchBytes, const PixelRuns& runs, PixelBox src,
               std::uint32_t* out, int outPitchBytes, int x, int y, PixelBox clip) {
    if (runs.empty()) return;
    // The part of src that lands inside the clip, in the picture's own coordinates.
    const int sx0 = std::max({src.x, 0, src.x + clip.x - x});
    const int sy0 = std::max({src.y, 0, src.y + clip.y - y});
    const int sx1 = std::min({src.x + src.w, runs.width(), src.x + clip.x + clip.w - x});
    const int sy1 = std::min({src.y + src.h, runs.height(), src.y + clip.y + clip.h - y});
    if (sx1 <= sx0 || sy1 <= sy0) return;
    const int dx = x - src.x, dy = y - src.y;  // output = picture + (dx, dy)
    for (int sy = sy0; sy < sy1; ++sy) {
        const auto* s = reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(pixels) +
                                                                static_cast<std::ptrdiff_t>(sy) * pitchBytes);
        auto* d = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(out) +
                                                   static_cast<std::ptrdiff_t>(sy + dy) * outPitchBytes) +
                  dx;
        for (const PixelRuns::Run* r = runs.begin(sy); r != runs.end(sy); ++r) {
            const int a0 = std::max<int>(r->x, sx0), a1 = std::min<int>(r->x + r->length, sx1);
            if (a1 <= a0) {
                if (r->x >= sx1) break;
                continue;
            }
            if (r->opaque) {
                std::memcpy(d + a0, s + a0, static_cast<std::size_t>(a1 - a0) * 4);
                continue;
            }
            for (int i = a0; i < a1; ++i) {
                std::uint32_t sp = s[i];
                std::uint32_t dp = d[i];
                const std::uint32_t alpha = sp >> 24;
                const std::uint32_t dalpha = dp >> 24;
                // Red and blue together, green apart: one multiply fewer.
                std::uint32_t s1 = sp & 0xff00ff, d1 = dp & 0xff00ff;
                d1 = (d1 + ((s1 - d1) * alpha >> 8)) & 0xff00ff;
                sp &= 0xff00;
                dp &= 0xff00;
                dp = (dp + ((sp - dp) * alpha >> 8)) & 0xff00;
                d[i] = d1 | dp | ((alpha + (dalpha * (alpha ^ 0xff) >> 8)) << 24);
            }
        }
    }
}

}  // namespace Norq
