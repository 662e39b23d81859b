#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Norq {

// SHA-256 (FIPS 180-4), fed in pieces of any size. The build carries no crypto library, and the game
// needs the digest only to tell whether a data file changed.
class Sha256 {
public:
    using Digest = std::array<std::uint8_t, 32>;

    void Update(const void* data, std::size_t size);
    void Update(std::string_view bytes) { Update(bytes.data(), bytes.size()); }
    // Ends the message; the object starts over afterwards.
    Digest Final();

    // 64 upper-case hexadecimal digits, no separators.
    static std::string ToHex(const Digest& digest);
    static std::string HexOf(std::string_view bytes);

private:
    void Block(const std::uint8_t* block);

    std::array<std::uint32_t, 8> state_ = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                           0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::array<std::uint8_t, 64> buffer_{};
    std::size_t buffered_ = 0;
    std::uint64_t length_ = 0;  // bytes so far
};

}  // namespace Norq
