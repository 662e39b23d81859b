#pragma once
#include <cstdint>
#include <vector>

namespace Norq {

// A picture's rows as runs of what blending it would do: fully transparent pixels are left out,
// opaque runs replace what lies below and only the partly covered pixels in between (the soft
// edges) are blended. Drawing on the processor, a copy made this way costs a row copy for the body
// of a symbol instead of a multiply per pixel.
class PixelRuns {
public:
    struct Run {
        std::uint16_t x = 0;
        std::uint16_t length = 0;
        bool opaque = false;
    };

    // Reads ARGB pixels (alpha in the top byte). Pictures wider or taller than 65,535 pixels are not
    // measured (empty result).
    static PixelRuns Measure(const std::uint32_t* pixels, int width, int height, int pitchBytes);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return rowStart_.empty(); }
    // The runs of one row, left to right; transparent stretches lie between them.
    const Run* begin(int row) const { return runs_.data() + rowStart_[static_cast<std::size_t>(row)]; }
    const Run* end(int row) const { return runs_.data() + rowStart_[static_cast<std::size_t>(row) + 1]; }
    std::size_t bytes() const { return runs_.size() * sizeof(Run) + rowStart_.size() * sizeof(std::uint32_t); }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> rowStart_;
    std::vector<Run> runs_;
};

// A rectangle in whole pixels.
struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;
};

// Draws the part `src` of an ARGB picture unscaled with its top left at (x, y) of an ARGB (or
// XRGB) output picture, only inside `clip`, blending by the picture's alpha the way the software
// renderer blends: dst = dst + (src - dst) * a / 256 per channel, opaque pixels copied, transparent
// ones left alone, and the output's alpha becoming a + dstA * (255 - a) / 256.
void BlendRuns(const std::uint32_t* pixels, int pitchBytes, const PixelRuns& runs, PixelBox src,
               std::uint32_t* out, int outPitchBytes, int x, int y, PixelBox clip);

// The same, with the part `src` drawn `height` pixels tall instead of src.h (its width unchanged):
// each output row is the linear mix of the two source rows nearest its centre, then blended as a
// plain copy would be. A picture turned away about its horizontal axis (a reel's cell on its drum)
// is such a picture, kept ready at its drawn width.
void BlendStretchedRuns(const std::uint32_t* pixels, int pitchBytes, const PixelRuns& runs, PixelBox src,
                        int height, std::uint32_t* out, int outPitchBytes, int x, int y, PixelBox clip);

}  // namespace Norq
