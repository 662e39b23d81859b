/*
 * Checks SHA-256 in two ways: against well-known example messages with fixed digests, and against
 * itself by hashing the same bytes in one call and in pieces. The second test takes the one-call
 * HexOf as its reference, so it is the fixed digests of the first test that tie both to the
 * standard.
 */
#include <gtest/gtest.h>

#include <string>

#include "util/Sha256.h"

using namespace Norq;

namespace {

TEST(Sha256Test, StandardTestVectors) {
    EXPECT_EQ(Sha256::HexOf("abc"), "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
    EXPECT_EQ(Sha256::HexOf(""), "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855");
    EXPECT_EQ(Sha256::HexOf("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248D6A61D20638B8E5C026930C3E6039A33CE45964FF2167F6ECEDD419DB06C1");
    EXPECT_EQ(Sha256::HexOf(
                  "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqr"
                  "lmnopqrsmnopqrstnopqrstu"),
              "CF5B16A778AF8380036CE59E7B0492370B249B11E8F07A51AFAC45037AFEE9D1");
    EXPECT_EQ(Sha256::HexOf(std::string(1000000, 'a')),
              "CDC76E5C9914FB9281A1C7E284D73E67F1809A48A497200E046D39CCC7112CD0");
}

TEST(Sha256Test, PiecesOfAnySizeGiveTheSameDigest) {
    std::string message;
    // The cast keeps the low eight bits. As 7 is odd, 256 successive values of i give every byte
    // value, zero and those above 127 included.
    for (int i = 0; i < 1000; ++i) message.push_back(static_cast<char>(i * 7 + 3));
    const std::string whole = Sha256::HexOf(message);
    // Lengths around the 55/56/64-byte padding edges are the ones that go wrong.
    for (std::size_t length : {55u, 56u, 57u, 63u, 64u, 65u, 119u, 120u, 1000u}) {
        const std::string part = message.substr(0, length);
        for (std::size_t chunk : {1u, 3u, 63u, 64u, 100u}) {
            Sha256 sha;
            // substr shortens the last piece: 55 bytes in chunks of 3 end with a piece of 1.
            for (std::size_t at = 0; at < part.size(); at += chunk) sha.Update(part.substr(at, chunk));
            EXPECT_EQ(Sha256::ToHex(sha.Final()), Sha256::HexOf(part)) << length << " in pieces of " << chunk;
        }
    }
    Sha256 reused;
    reused.Update("junk");
    reused.Final();
    reused.Update(message);
    EXPECT_EQ(Sha256::ToHex(reused.Final()), whole) << "Final starts a new message";
}

}  // namespace
