/*
 * Gives strip texts to StripText::Parse for a machine of four symbols. One table holds accepted
 * and refused texts, and the loop reads an empty expected error as acceptance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/math/MachineFile.h"
#include "core/math/StripText.h"

namespace Norq {
namespace {

// The comma goes before each id but the first: ListOf(2, 1) gives {"list":[1,1]}.
std::string ListOf(std::size_t n, int id) {
    std::string s = "{\"list\":[";
    for (std::size_t i = 0; i < n; ++i) s += (i ? "," : "") + std::to_string(id);
    return s + "]}";
}

TEST(StripTextTest, APastedStripIsRefusedWholeUnlessItKeepsTheLoadersBounds) {
    struct Case {
        std::string text;
        std::string error;  // empty: accepted
    };
    // 4294967297 is 2^32 + 1, so cutting it to 32 bits would turn it into the valid id 1. 2^64 - 1
    // is reported as the largest signed 64-bit value.
    const std::vector<Case> cases = {
        {"{\"list\":[0,3,2]}", ""},
        {ListOf(MachineFile::kMaxStripLength, 1), ""},
        {ListOf(MachineFile::kMaxStripLength + 1, 1), "the strip has 1001 positions, more than 1000"},
        {"{\"list\":[]}", "the strip is empty"},
        {"{\"list\":[1,4]}", "symbol id 4 is not a symbol of the machine"},
        {"{\"list\":[18446744073709551615]}", "symbol id 9223372036854775807 is not a symbol of the machine"},
        {"{\"list\":[4294967297]}", "symbol id 4294967297 is not a symbol of the machine"},
        {"{\"list\":[1],\"list\":[2]}", "not a strip text (list: the key appears twice in one object)"},
        {"{\"list\":[1,2.5]}", "not a strip text"},
        {"[1,2]", "not a strip text"},
        {"{\"list\":" + std::string(40, '[') + std::string(40, ']') + "}", "not a strip text (list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        std::string error;
        // Four symbols make 0 to 3 the valid ids.
        const auto strip = StripText::Parse(c.text, 4, error);
        if (c.error.empty()) {
            ASSERT_TRUE(strip.has_value()) << error;
            EXPECT_TRUE(error.empty());
        } else {
            EXPECT_FALSE(strip.has_value());
            // Only the start is compared, so an expected text may leave out the parser's details.
            EXPECT_EQ(error.substr(0, c.error.size()), c.error);
        }
    }
}

}  // namespace
}  // namespace Norq
