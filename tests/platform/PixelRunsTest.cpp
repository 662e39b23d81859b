/*
 * Holds the run-based pixel copies to slow reference versions written out here. PixelRuns::Measure
 * splits picture rows into opaque and soft stretches, and BlendRuns and BlendStretchedRuns use
 * these to draw. One test checks the runs of a small row by hand; the other two draw random
 * pictures at random places, work out every output pixel from the untouched picture and a copy of
 * the old output, and demand exact equality. The generators have fixed seeds, so a failing trial
 * number can be reproduced.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/PixelRuns.h"

using namespace Norq;

namespace {

// The software renderer's blend, one pixel at a time: what the runs must reproduce.
std::uint32_t Blend(std::uint32_t s, std::uint32_t d) {
    // Alpha is the top byte. The two early returns are part of the result, not just a shortcut: at
    // alpha 255 the formula below would turn 255 over 0 into 255 * 255 >> 8 = 254.
    const std::uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    std::uint32_t out = 0;
    for (int shift : {0, 8, 16}) {
        const int sc = static_cast<int>((s >> shift) & 0xff), dc = static_cast<int>((d >> shift) & 0xff);
        // The shift rounds down, also for negative differences, so a blend must keep this exact
        // form to match. At alpha 128, 0 over 255 gives 255 + (-32640 >> 8) = 255 - 128 = 127.
        out |= static_cast<std::uint32_t>((dc + ((sc - dc) * static_cast<int>(a) >> 8)) & 0xff) << shift;
    }
    // a ^ 0xff is 255 - a. Alpha 128 over an opaque pixel gives 128 + (255 * 127 >> 8) = 254, so
    // the result may drop just below opaque but cannot overflow the byte.
    return out | (a + ((d >> 24) * (a ^ 0xff) >> 8)) << 24;
}

}  // namespace

TEST(PixelRunsTest, RunsCoverExactlyTheVisiblePixelsAndTellOpaqueFromSoft) {
    const std::uint32_t row[] = {0, 0xff000001u, 0xff000002u, 0x80000003u, 0, 0x01000004u, 0xff000005u};
    // The pitch is given in bytes, here 28 for seven pixels.
    const PixelRuns runs = PixelRuns::Measure(row, 7, 1, sizeof row);
    std::vector<std::tuple<int, int, bool>> got;
    for (const PixelRuns::Run* r = runs.begin(0); r != runs.end(0); ++r) got.emplace_back(r->x, r->length, r->opaque);
    // Neighbouring pixels part into two runs where opaque meets soft, as at 2 and 3 or 5 and 6. An
    // alpha of 1 already counts as visible.
    EXPECT_EQ(got, (std::vector<std::tuple<int, int, bool>>{{1, 2, true}, {3, 1, false}, {5, 1, false}, {6, 1, true}}));
    EXPECT_TRUE(PixelRuns::Measure(row, 0, 1, 4).empty());
    EXPECT_TRUE(PixelRuns::Measure(nullptr, 3, 3, 12).empty());
}

// Pictures of opaque, soft and empty pixels drawn at every kind of place: inside, across each edge
// of the output and of the clip, from a part of the picture. Every pixel must equal the one-pixel
// blend, and nothing outside the clip or the output may change.
TEST(PixelRunsTest, DrawsLikeThePixelByPixelBlendAndNeverOutsideItsClip) {
    std::mt19937 rng(7);
    const int W = 40, H = 30, OW = 64, OH = 48, M = 8;  // output with a guard margin all round
    for (int trial = 0; trial < 300; ++trial) {
        std::vector<std::uint32_t> pic(static_cast<std::size_t>(W) * H);
        for (auto& p : pic) {
            const int kind = static_cast<int>(rng() % 4);
            // A quarter of the pixels are empty, a quarter opaque, and the rest soft with alpha 1
            // to 254. Empty pixels keep random colour bits, so visibility must be judged by alpha
            // alone.
            const std::uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : 1 + rng() % 254;
            p = a << 24 | (rng() & 0xffffffu);
        }
        const int pitch = (W + 3) * 4;  // rows padded, as a renderer may keep them
        // The filler has a nonzero alpha, so padding mistaken for picture would be drawn and show
        // up as a difference.
        std::vector<std::uint32_t> padded(static_cast<std::size_t>(W + 3) * H, 0xdeadbeefu);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) padded[static_cast<std::size_t>(y) * (W + 3) + x] = pic[static_cast<std::size_t>(y) * W + x];
        const PixelRuns runs = PixelRuns::Measure(padded.data(), W, H, pitch);

        std::vector<std::uint32_t> out(static_cast<std::size_t>(OW + 2 * M) * (OH + 2 * M));
        for (auto& p : out) p = rng();
        const std::vector<std::uint32_t> before = out;
        const int outPitch = (OW + 2 * M) * 4;
        // Output pixel (0, 0) lies 8 rows down and 8 pixels in, at index 8 * 80 + 8 = 648, so a
        // write slightly outside the output lands in the margin and is caught.
        std::uint32_t* origin = out.data() + static_cast<std::size_t>(M) * (OW + 2 * M) + M;

        PixelBox src{static_cast<int>(rng() % W), static_cast<int>(rng() % H), 0, 0};
        src.w = 1 + static_cast<int>(rng() % (W - src.x));
        src.h = 1 + static_cast<int>(rng() % (H - src.y));
        // x runs from -40 to 63 and y from -30 to 47, so a picture may hang over any edge or miss
        // the output altogether.
        const int x = static_cast<int>(rng() % (OW + W)) - W, y = static_cast<int>(rng() % (OH + H)) - H;
        PixelBox clip{static_cast<int>(rng() % OW), static_cast<int>(rng() % OH), 0, 0};
        clip.w = 1 + static_cast<int>(rng() % (OW - clip.x));
        clip.h = 1 + static_cast<int>(rng() % (OH - clip.y));
        BlendRuns(padded.data(), pitch, runs, src, origin, outPitch, x, y, clip);

        for (int oy = -M; oy < OH + M; ++oy)
            for (int ox = -M; ox < OW + M; ++ox) {
                const std::size_t i = static_cast<std::size_t>(oy + M) * (OW + 2 * M) + (ox + M);
                // Maps an output pixel back to the picture: with x = 5 and src.x = 3, output
                // column 5 shows picture column 3.
                const int px = ox - x + src.x, py = oy - y + src.y;
                // Output bounds need no test of their own, because the clip drawn above lies
                // within the output.
                const bool inside = ox >= clip.x && ox < clip.x + clip.w && oy >= clip.y && oy < clip.y + clip.h &&
                                    px >= src.x && px < src.x + src.w && py >= src.y && py < src.y + src.h;
                const std::uint32_t want =
                    inside ? Blend(pic[static_cast<std::size_t>(py) * W + px], before[i]) : before[i];
                ASSERT_EQ(out[i], want) << "trial " << trial << " at " << ox << "," << oy;
            }
    }
}

// Drawn shorter or taller than the picture: every output row mixes the two source rows nearest its
// centre and blends like a plain copy; nothing outside the clip changes.
TEST(PixelRunsTest, AStretchedCopyMixesTheNearestRowsAndBlendsLikeAPlainCopy) {
    // Mixes all four bytes, alpha included, with w in 256ths. A weight of 0 returns a unchanged,
    // and 128 between 0 and 255 gives 127.
    auto mix = [](std::uint32_t a, std::uint32_t b, std::uint32_t w) {
        std::uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const int ca = static_cast<int>((a >> shift) & 0xff), cb = static_cast<int>((b >> shift) & 0xff);
            out |= static_cast<std::uint32_t>(ca + ((cb - ca) * static_cast<int>(w) >> 8)) << shift;
        }
        return out;
    };
    std::mt19937 rng(11);
    const int W = 24, H = 40, OW = 40, OH = 64;
    for (int trial = 0; trial < 200; ++trial) {
        std::vector<std::uint32_t> pic(static_cast<std::size_t>(W) * H);
        // Rows of runs, as pictures have them: stretches of empty, opaque and soft pixels.
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W;) {
                const int kind = static_cast<int>(rng() % 3), len = 1 + static_cast<int>(rng() % 7);
                for (int i = 0; i < len && x < W; ++i, ++x) {
                    const std::uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : 1 + rng() % 254;
                    pic[static_cast<std::size_t>(y) * W + x] = a << 24 | (rng() & 0xffffffu);
                }
            }
        const PixelRuns runs = PixelRuns::Measure(pic.data(), W, H, W * 4);
        std::vector<std::uint32_t> out(static_cast<std::size_t>(OW) * OH);
        for (auto& p : out) p = rng();
        const std::vector<std::uint32_t> before = out;
        PixelBox src{static_cast<int>(rng() % 4), static_cast<int>(rng() % 8), 0, 0};
        // Leaves a width of 18 to 24 that stays within the picture's 24 columns.
        src.w = W - src.x - static_cast<int>(rng() % 4);
        src.h = 1 + static_cast<int>(rng() % (H - src.y));
        // Heights of 1 to 50 against source boxes of 1 to 40 rows give both shrunk and enlarged
        // copies.
        const int height = 1 + static_cast<int>(rng() % 50);
        const int x = static_cast<int>(rng() % 30) - 10, y = static_cast<int>(rng() % 40) - 10;
        const PixelBox clip{static_cast<int>(rng() % 8), static_cast<int>(rng() % 8), 20 + static_cast<int>(rng() % 12),
                            30 + static_cast<int>(rng() % 26)};
        BlendStretchedRuns(pic.data(), W * 4, runs, src, height, out.data(), OW * 4, x, y, clip);
        const double step = static_cast<double>(src.h) / height;
        for (int oy = 0; oy < OH; ++oy)
            for (int ox = 0; ox < OW; ++ox) {
                const std::size_t i = static_cast<std::size_t>(oy) * OW + ox;
                std::uint32_t want = before[i];
                if (ox >= clip.x && ox < clip.x + clip.w && oy >= clip.y && oy < clip.y + clip.h && ox >= x &&
                    ox < x + src.w && oy >= y && oy < y + height) {
                    // Places the centre of the output row among the source rows' centres. Ten rows
                    // drawn as five give step 2, so row 0 sits at 0.5, halfway between rows 0 and
                    // 1. Five drawn as ten put row 0 at -0.25, which is held at 0.
                    const double at = std::max(0.0, (oy - y + 0.5) * step - 0.5);
                    // At the bottom both indices stop at the last row of the box, so rows below it
                    // never mix in: in the enlarged example output row 9 sits at 4.25 and mixes
                    // row 4 with itself.
                    const int r0 = std::min(static_cast<int>(at), src.h - 1), r1 = std::min(r0 + 1, src.h - 1);
                    const auto w = std::min<std::uint32_t>(255, static_cast<std::uint32_t>((at - r0) * 256));
                    const int px = src.x + ox - x;
                    // The rows are mixed first and blended once. An empty and an opaque pixel can
                    // therefore meet as a soft one: alpha 0 and 255 at weight 128 give 127.
                    const std::uint32_t m = mix(pic[static_cast<std::size_t>(src.y + r0) * W + px],
                                                pic[static_cast<std::size_t>(src.y + r1) * W + px], w);
                    want = Blend(m, before[i]);
                }
                ASSERT_EQ(out[i], want) << "trial " << trial << " at " << ox << "," << oy << " height " << height;
            }
    }
}
