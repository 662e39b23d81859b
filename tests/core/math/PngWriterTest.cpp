/*
 * Tests the PNG encoder by taking its output apart again. The main test draws into a small image,
 * walks the chunks of the encoded bytes, unpacks the stored blocks by hand and looks for a known
 * pixel at the very end. The other tests cover the two checksums and the error text of a failed
 * save.
 */
#include "core/math/PngWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace Norq {
namespace {

// PNG chunk fields and the zlib checksum are big-endian.
std::uint32_t U32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

TEST(PngWriterTest, ChecksumsMatchTheirPublishedValues) {
    const std::string crc = "123456789";
    EXPECT_EQ(PngWriter::Crc32(reinterpret_cast<const std::uint8_t*>(crc.data()), crc.size()), 0xCBF43926u);
    const std::string adler = "Wikipedia";
    EXPECT_EQ(PngWriter::Adler32(reinterpret_cast<const std::uint8_t*>(adler.data()), adler.size()), 0x11E60398u);
}

// Reads the chunks back, checks every CRC and inflates the stored blocks to the original pixels.
TEST(PngWriterTest, EncodesPixelsThatReadBack) {
    // Wide enough that the pixel data spans more than one stored block.
    PngWriter png(300, 90, 0x102030);
    png.SetPixel(299, 89, 0xABCDEF);
    // The rectangle is clipped to the image: it spans -5 to 4 on both axes, so (0, 0) is red and
    // (5, 5) keeps the background.
    png.FillRect(-5, -5, 10, 10, 0xFF0000);
    png.DrawText(20, 20, "RTP 96.5%", 0x00FF00, 2);
    EXPECT_EQ(png.GetPixel(0, 0), 0xFF0000u);
    EXPECT_EQ(png.GetPixel(5, 5), 0x102030u);
    const auto bytes = png.Encode();
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(std::memcmp(bytes.data(), "\x89PNG\r\n\x1a\n", 8), 0);
    std::size_t pos = 8;
    std::vector<std::uint8_t> idat;
    std::vector<std::string> types;
    // A chunk has 12 bytes besides its data: length, type and CRC, four each.
    while (pos + 12 <= bytes.size()) {
        const std::uint32_t len = U32(&bytes[pos]);
        const std::string type(reinterpret_cast<const char*>(&bytes[pos + 4]), 4);
        types.push_back(type);
        // The CRC covers the type and the data but not the length field, hence len + 4.
        EXPECT_EQ(PngWriter::Crc32(&bytes[pos + 4], len + 4), U32(&bytes[pos + 8 + len])) << type;
        if (type == "IHDR") {
            EXPECT_EQ(U32(&bytes[pos + 8]), 300u);
            EXPECT_EQ(U32(&bytes[pos + 12]), 90u);
        }
        if (type == "IDAT") idat.insert(idat.end(), &bytes[pos + 8], &bytes[pos + 8 + len]);
        pos += 12 + len;
    }
    EXPECT_EQ(pos, bytes.size());
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    std::vector<std::uint8_t> raw;
    // Skips the two-byte zlib header.
    std::size_t z = 2;
    bool final = false;
    int blocks = 0;
    while (!final) {
        final = idat[z] & 1;
        // Stored block lengths are little-endian, unlike the chunk fields, and are followed by
        // their one's complement.
        const std::size_t len = idat[z + 1] | (idat[z + 2] << 8);
        EXPECT_EQ((idat[z + 3] | (idat[z + 4] << 8)), static_cast<int>(~len & 0xFFFF));
        raw.insert(raw.end(), &idat[z + 5], &idat[z + 5 + len]);
        z += 5 + len;
        ++blocks;
    }
    EXPECT_GT(blocks, 1);
    EXPECT_EQ(U32(&idat[z]), PngWriter::Adler32(raw.data(), raw.size()));
    // Each row is a filter byte plus 900 colour bytes, so 90 rows make 81090 bytes, more than the
    // 65535 one stored block can hold.
    ASSERT_EQ(raw.size(), (300u * 3 + 1) * 90);
    const std::uint8_t* last = &raw[(300 * 3 + 1) * 89 + 1 + 299 * 3];
    EXPECT_EQ(last[0], 0xAB);
    EXPECT_EQ(last[1], 0xCD);
    EXPECT_EQ(last[2], 0xEF);
}

TEST(PngWriterTest, ReportsAFileThatCannotBeWritten) {
    PngWriter png(2, 2);
    std::string error;
    EXPECT_FALSE(png.Save("/nonexistent-dir/x.png", &error));
    EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);
}

}  // namespace
}  // namespace Norq
