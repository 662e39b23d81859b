#include "platform/PixelRuns.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

namespace {

// One partly covered pixel over another (0 < source alpha < 255): red and blue together, green
// apart, one multiply fewer.
inline std::uint32_t BlendPixel(std::uint32_t sp, std::uint32_t dp) {
    const std::uint32_t alpha = sp >> 24;
    const std::uint32_t dalpha = dp >> 24;
    std::uint32_t s1 = sp & 0xff00ff, d1 = dp & 0xff00ff;
    d1 = (d1 + ((s1 - d1) * alpha >> 8)) & 0xff00ff;
    sp &= 0xff00;
    dp &= 0xff00;
    dp = (dp + ((sp - dp) * alpha >> 8)) & 0xff00;
    return d1 | dp | ((alpha + (dalpha * (alpha ^ 0xff) >> 8)) << 24);
}

// A run of partly covered pixels. Four at a time where the processor has 128-bit integer lanes,
// with the same results as BlendPixel: each colour channel d + floor((s - d) * a / 256), the alpha
// a + floor(dA * (255 - a) / 256).
void BlendSoft(const std::uint32_t* s, std::uint32_t* d, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i ff = _mm_set1_epi16(0xff);
    auto half = [&](__m128i sv, __m128i dv) {
        // Two pixels as eight 16-bit lanes: b g r a b g r a.
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sv, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        // (s - d) * a / 256 as (2(s - d) * 128a) / 65536: both factors fit signed 16 bits.
        const __m128i diff2 = _mm_slli_epi16(_mm_sub_epi16(sv, dv), 1);
        const __m128i colour = _mm_add_epi16(dv, _mm_mulhi_epi16(diff2, _mm_slli_epi16(a, 7)));
        const __m128i alpha = _mm_add_epi16(a, _mm_srli_epi16(_mm_mullo_epi16(dv, _mm_xor_si128(a, ff)), 8));
        return _mm_or_si128(_mm_andnot_si128(alphaLanes, colour), _mm_and_si128(alphaLanes, alpha));
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i lo = half(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(dv, zero));
        const __m128i hi = half(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(dv, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) d[i] = BlendPixel(s[i], d[i]);
}

// One source pixel over another as a plain copy blends it: empty ones leave the output alone and
// opaque ones replace it.
inline std::uint32_t Over(std::uint32_t sp, std::uint32_t dp) {
    const std::uint32_t a = sp >> 24;
    return a == 0 ? dp : a == 0xff ? sp : BlendPixel(sp, dp);
}

// Each channel of a + floor((b - a) * w / 256), w below 256.
inline std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xff), cb = static_cast<int>((b >> shift) & 0xff);
        out |= static_cast<std::uint32_t>(ca + ((cb - ca) * static_cast<int>(w) >> 8)) << shift;
    }
    return out;
}

// Over(Mix(a[i], b[i], w), d[i]) for a stretch of pixels, four at a time where the processor has
// 128-bit integer lanes.
void MixOver(const std::uint32_t* a, const std::uint32_t* b, std::uint32_t w, std::uint32_t* d, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i ff = _mm_set1_epi16(0xff);
    const __m128i weight = _mm_set1_epi16(static_cast<short>(w << 7));
    auto half = [&](__m128i av, __m128i bv, __m128i dv) {
        const __m128i m = _mm_add_epi16(av, _mm_mulhi_epi16(_mm_slli_epi16(_mm_sub_epi16(bv, av), 1), weight));
        const __m128i ma = _mm_shufflehi_epi16(_mm_shufflelo_epi16(m, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        const __m128i colour = _mm_add_epi16(dv, _mm_mulhi_epi16(_mm_slli_epi16(_mm_sub_epi16(m, dv), 1), _mm_slli_epi16(ma, 7)));
        const __m128i alpha = _mm_add_epi16(ma, _mm_srli_epi16(_mm_mullo_epi16(dv, _mm_xor_si128(ma, ff)), 8));
        __m128i r = _mm_or_si128(_mm_andnot_si128(alphaLanes, colour), _mm_and_si128(alphaLanes, alpha));
        // Opaque mixes replace what lies below; empty ones leave it.
        const __m128i opaque = _mm_cmpeq_epi16(ma, ff), empty = _mm_cmpeq_epi16(ma, zero);
        r = _mm_or_si128(_mm_andnot_si128(opaque, r), _mm_and_si128(opaque, m));
        return _mm_or_si128(_mm_andnot_si128(empty, r), _mm_and_si128(empty, dv));
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i av = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        const __m128i bv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i lo = half(_mm_unpacklo_epi8(av, zero), _mm_unpacklo_epi8(bv, zero), _mm_unpacklo_epi8(dv, zero));
        const __m128i hi = half(_mm_unpackhi_epi8(av, zero), _mm_unpackhi_epi8(bv, zero), _mm_unpackhi_epi8(dv, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) d[i] = Over(Mix(a[i], b[i], w), d[i]);
}

}  // namespace

void BlendStretchedRuns(const std::uint32_t* pixels, int pitchBytes, const PixelRuns& runs, PixelBox src, int height,
                        std::uint32_t* out, int outPitchBytes, int x, int y, PixelBox clip) {
    if (runs.empty() || height <= 0 || src.h <= 0) return;
    src.w = std::min(src.w, runs.width() - src.x);
    if (src.x < 0 || src.y < 0 || src.w <= 0 || src.y + src.h > runs.height()) return;
    const int ox0 = std::max(x, clip.x), ox1 = std::min(x + src.w, clip.x + clip.w);
    const int oy0 = std::max(y, clip.y), oy1 = std::min(y + height, clip.y + clip.h);
    if (ox1 <= ox0 || oy1 <= oy0) return;
    // Source columns, in the picture's own coordinates.
    const int sx0 = src.x + ox0 - x, sx1 = src.x + ox1 - x;
    const double step = static_cast<double>(src.h) / height;
    auto rowOf = [&](int sy) {
        return reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(pixels) +
                                                      static_cast<std::ptrdiff_t>(src.y + sy) * pitchBytes);
    };
    for (int oy = oy0; oy < oy1; ++oy) {
        // The output row's centre, in the source rows' own: between rows r0 and r0 + 1.
        const double at = std::max(0.0, (oy - y + 0.5) * step - 0.5);
        int r0 = static_cast<int>(at);
        r0 = std::min(r0, src.h - 1);
        const int r1 = std::min(r0 + 1, src.h - 1);
        const auto w = std::min<std::uint32_t>(255, static_cast<std::uint32_t>((at - r0) * 256));
        const std::uint32_t* a = rowOf(r0);
        const std::uint32_t* b = rowOf(r1);
        auto* d = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(out) +
                                                   static_cast<std::ptrdiff_t>(oy) * outPitchBytes) +
                  (x - src.x);
        // Only where either row holds something; where both are opaque the mix is opaque too.
        const PixelRuns::Run* ra = runs.begin(src.y + r0);
        const PixelRuns::Run* ea = runs.end(src.y + r0);
        const PixelRuns::Run* rb = runs.begin(src.y + r1);
        const PixelRuns::Run* eb = runs.end(src.y + r1);
        int cx = sx0;
        while (cx < sx1) {
            while (ra != ea && ra->x + ra->length <= cx) ++ra;
            while (rb != eb && rb->x + rb->length <= cx) ++rb;
            const int na = ra != ea ? std::max<int>(ra->x, cx) : sx1;
            const int nb = rb != eb ? std::max<int>(rb->x, cx) : sx1;
            const int start = std::min({na, nb, sx1});
            if (start >= sx1) break;
            // The stretch from start to where the next of the two runs in reach ends.
            int stop = sx1;
            if (ra != ea && ra->x <= start) stop = std::min(stop, ra->x + ra->length);
            else if (ra != ea) stop = std::min<int>(stop, ra->x);
            if (rb != eb && rb->x <= start) stop = std::min(stop, rb->x + rb->length);
            else if (rb != eb) stop = std::min<int>(stop, rb->x);
            const bool aOpaque = ra != ea && ra->x <= start && ra->opaque;
            const bool bOpaque = rb != eb && rb->x <= start && rb->opaque;
            if (aOpaque && (w == 0 || (bOpaque && a == b)))
                std::memcpy(d + start, a + start, static_cast<std::size_t>(stop - start) * 4);
            else
                MixOver(a + start, b + start, w, d + start, stop - start);
            cx = stop;
        }
    }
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
            BlendSoft(s + a0, d + a0, a1 - a0);
        }
    }
}

}  // namespace Norq
