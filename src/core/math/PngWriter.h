#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Norq {

// A small RGB picture for the designer's charts, written as PNG without an image library: the pixel
// data goes into stored (uncompressed) deflate blocks, which every PNG reader accepts.
class PngWriter {
public:
    PngWriter(int width, int height, std::uint32_t background = 0xFFFFFF);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Colours are 0xRRGGBB; everything outside the picture is clipped.
    void SetPixel(int x, int y, std::uint32_t rgb);
    std::uint32_t GetPixel(int x, int y) const;
    void FillRect(int x, int y, int w, int h, std::uint32_t rgb);
    // Text in a 5 x 7 pixel font, scaled; letters are drawn in upper case, unknown characters as blanks.
    void DrawText(int x, int y, const std::string& text, std::uint32_t rgb, int scale = 1);
    static int TextWidth(const std::string& text, int scale = 1) {
        return static_cast<int>(text.size()) * 6 * scale;
    }

    std::vector<std::uint8_t> Encode() const;
    // False (with the reason) when the file cannot be written.
    bool Save(const std::string& path, std::string* error = nullptr) const;

    static std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);
    static std::uint32_t Adler32(const std::uint8_t* data, std::size_t size);

private:
    int width_, height_;
    std::vector<std::uint8_t> rgb_;
};

}  // namespace Norq
