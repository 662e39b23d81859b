/*
 * Keeps an RGB picture in memory, draws rectangles and small bitmap text into it, and writes it
 * out as a PNG without a compression library. All drawing ends in SetPixel, which drops whatever
 * falls outside the picture. Encode puts the rows into a zlib stream of stored, uncompressed
 * deflate blocks and wraps that in chunks, each with its own CRC; Save writes the resulting bytes
 * to disk. Files are therefore slightly larger than the raw pixels.
 */
#include "core/math/PngWriter.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace Norq {
namespace {

struct Glyph {
    char c;
    std::uint8_t rows[7];  // five bits per row, the highest bit on the left
};

// Holds capitals, digits and some punctuation; a new character needs only an entry here, since
// FindGlyph searches the table from the start.
constexpr Glyph kFont[] = {
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'D', {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}}, {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}}, {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}}, {',', {0x00, 0x00, 0x00, 0x00, 0x0C, 0x04, 0x08}},
    {'%', {0x18, 0x19, 0x02, 0x04, 0x08, 0x13, 0x03}}, {'<', {0x02, 0x04, 0x08, 0x10, 0x08, 0x04, 0x02}},
    {'>', {0x08, 0x04, 0x02, 0x01, 0x02, 0x04, 0x08}}, {'+', {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}}, {':', {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}},
    {'/', {0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x00}}, {'(', {0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02}},
    {')', {0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08}}, {'=', {0x00, 0x00, 0x1F, 0x00, 0x1F, 0x00, 0x00}},
    {'^', {0x04, 0x0A, 0x11, 0x00, 0x00, 0x00, 0x00}},
};

// Small letters are drawn with the capitals' glyphs. The cast to unsigned char matters because
// toupper is undefined for negative char values. Returns null for a character without a glyph, the
// space among them.
const Glyph* FindGlyph(char c) {
    const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const auto& g : kFont)
        if (g.c == u) return &g;
    return nullptr;
}

// Highest byte first, the order PNG uses for its integers and zlib for its checksum.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

// The length field counts the data alone, while the CRC covers type and data; start is therefore
// taken after the length is written. The type must have four characters.
void PutChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutU32(out, PngWriter::Crc32(out.data() + start, out.size() - start));
}

}  // namespace

// Sizes below 1 become 1, so the buffer is never empty and Encode has at least one scanline.
PngWriter::PngWriter(int width, int height, std::uint32_t background)
    : width_(std::max(1, width)), height_(std::max(1, height)) {
    rgb_.resize(static_cast<std::size_t>(width_) * height_ * 3);
    FillRect(0, 0, width_, height_, background);
}

// Colours are 0xRRGGBB, and bits above the low 24 are ignored. Points outside the picture are
// skipped, so callers need not clip.
void PngWriter::SetPixel(int x, int y, std::uint32_t rgb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Rows lie top to bottom without padding, three bytes a pixel: in a picture 100 wide, (2, 1)
    // starts at byte (100 + 2) * 3 = 306. The cast keeps the product in size_t.
    std::uint8_t* p = &rgb_[(static_cast<std::size_t>(y) * width_ + x) * 3];
    p[0] = static_cast<std::uint8_t>(rgb >> 16);
    p[1] = static_cast<std::uint8_t>(rgb >> 8);
    p[2] = static_cast<std::uint8_t>(rgb);
}

// Gives 0 outside the picture, which cannot be told from a black pixel.
std::uint32_t PngWriter::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const std::uint8_t* p = &rgb_[(static_cast<std::size_t>(y) * width_ + x) * 3];
    return (static_cast<std::uint32_t>(p[0]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[2];
}

// Clips to the picture before looping, so a huge rectangle costs only its visible part; a width or
// height of 0 or less draws nothing.
void PngWriter::FillRect(int x, int y, int w, int h, std::uint32_t rgb) {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) SetPixel(xx, yy, rgb);
}

// The point (x, y) is the top left corner of the first glyph. The background is left as it is, and
// there is no line wrapping.
void PngWriter::DrawText(int x, int y, const std::string& text, std::uint32_t rgb, int scale) {
    scale = std::max(1, scale);
    for (char c : text) {
        // Mask 0x10 is the leftmost of the five columns and moves right with col; each set bit
        // becomes a square of scale by scale pixels.
        if (const Glyph* g = FindGlyph(c))
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col)
                    if (g->rows[row] & (0x10 >> col)) FillRect(x + col * scale, y + row * scale, scale, scale, rgb);
        // Five columns and one blank, so 12 pixels at scale 2. Characters without a glyph advance
        // too, which is how spaces work.
        x += 6 * scale;
    }
}

// The CRC-32 of PNG and zlib. The value is inverted on entry and on exit, so passing an earlier
// result as crc continues it over the next piece of data.
std::uint32_t PngWriter::Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
    // Built once, on the first call: entry n is the effect of shifting byte n through the
    // reflected polynomial, which lets the loop below take a byte at a time.
    static const auto table = [] {
        std::vector<std::uint32_t> t(256);
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Both sums are reduced at every byte, so each stays below 65521 and fits its 16-bit half. The
// single byte 97 gives a = 98 and b = 98, hence 0x00620062.
std::uint32_t PngWriter::Adler32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t a = 1, b = 0;
    for (std::size_t i = 0; i < size; ++i) {
        a = (a + data[i]) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

std::vector<std::uint8_t> PngWriter::Encode() const {
    // Every scanline starts with filter type 0 (none).
    std::vector<std::uint8_t> raw;
    const std::size_t stride = static_cast<std::size_t>(width_) * 3;
    raw.reserve((stride + 1) * height_);
    for (int y = 0; y < height_; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), rgb_.begin() + y * stride, rgb_.begin() + (y + 1) * stride);
    }
    // The zlib header: deflate with a 32K window. The two bytes read as one number, 0x7801, must
    // be a multiple of 31.
    std::vector<std::uint8_t> z = {0x78, 0x01};
    std::size_t pos = 0;
    do {
        // A stored block has a 16-bit length, hence the limit. A 200 x 200 picture has 200 * 601 =
        // 120,200 raw bytes and takes two blocks, 65,535 and 54,665.
        const std::size_t len = std::min<std::size_t>(65535, raw.size() - pos);
        const bool final = pos + len == raw.size();
        // Bit 0 marks the last block and the two type bits stay 0 for stored; the rest of the byte
        // is padding, as stored data starts on a byte boundary.
        z.push_back(final ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(len));
        z.push_back(static_cast<std::uint8_t>(len >> 8));
        // The length goes low byte first and is repeated inverted, which decoders check.
        z.push_back(static_cast<std::uint8_t>(~len));
        z.push_back(static_cast<std::uint8_t>(~len >> 8));
        z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + len);
        pos += len;
    } while (pos < raw.size());
    // Taken over the uncompressed bytes, filter bytes included, not over the blocks.
    PutU32(z, Adler32(raw.data(), raw.size()));

    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> ihdr;
    PutU32(ihdr, static_cast<std::uint32_t>(width_));
    PutU32(ihdr, static_cast<std::uint32_t>(height_));
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});  // 8 bits per channel, RGB, deflate, adaptive, no interlace
    // IHDR must come first and IEND last.
    PutChunk(out, "IHDR", ihdr);
    PutChunk(out, "IDAT", z);
    PutChunk(out, "IEND", {});
    return out;
}

bool PngWriter::Save(const std::string& path, std::string* error) const {
    const auto bytes = Encode();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Closed even after a short write, so the handle is not leaked. The result counts because
    // buffered bytes may reach the disk only here, and a full disk can show up this late.
    const bool closed = std::fclose(f) == 0;
    if (!(ok && closed)) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace Norq
