/*
 * These tests compare the text ClassExt produces with exact strings, so one wrong digit, sign or
 * padding character fails. Numbers go through Format with a format string first, and ToString then
 * sets the result into a field. ToStrings does the same for whole lists, and Mul multiplies two
 * lists element by element.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "util/ClassExt.h"

using namespace Norq;

namespace {

using Allign = ClassExt::FieldAllign;

TEST(ClassExtTest, NumberFormatsOfTheDesigners) {
    struct Case {
        float value;
        const char* format;
        const char* text;
    };
    // Rounding comes before grouping and sign: 999.5 with N0 becomes 1000 and only then gains its
    // comma, and -0.001 with F2 rounds to zero and loses its minus. F and N without a digit count
    // give two decimals.
    const Case cases[] = {
        {1.5f, "F2", "1.50"},
        {1.5f, "F", "1.50"},
        {0.125f, "F2", "0.13"},  // an exact half rounds away from zero
        {-0.125f, "F2", "-0.13"},
        {1.005f, "F2", "1.00"},  // the float is just below 1.005
        {2.5f, "F0", "3"},
        {9.999f, "F2", "10.00"},
        {-0.001f, "F2", "0.00"},
        {0.1f, "F6", "0.100000"},
        {100.0f, "F6", "100.000000"},
        {1234567.5f, "N0", "1,234,568"},
        {-1234.5f, "N2", "-1,234.50"},
        {999.5f, "N0", "1,000"},
        {0.5f, "N", "0.50"},
        {3.14159f, "0.00", "3.14"},
        {0.5f, "0.0", "0.5"},
        {5.0f, "00.0", "05.0"},
        {1.5f, "0.##", "1.5"},
        {2.0f, "0.##", "2"},
        {0.5f, "#.##", ".5"},
        {1234.5f, "#,##0.0", "1,234.5"},
        {-1.5f, "0.0 x", "-1.5 x"},
        {1.5f, "", "1.5"},
        {0.1f, "", "0.1"},
        {-2.0f, "", "-2"},
        {std::numeric_limits<float>::quiet_NaN(), "F2", "NaN"},
        {-std::numeric_limits<float>::infinity(), "F2", "-Infinity"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassExt::Format(c.value, c.format), c.text) << c.value << " with \"" << c.format << '"';
}

TEST(ClassExtTest, NumbersAndStringsAreAlignedInTheirField) {
    // The sign of the field picks the side: 6 puts two blanks before the four characters of
    // "1.50", -6 puts them after.
    EXPECT_EQ(ClassExt::ToString(1.5f, "F2", 6), "  1.50");
    EXPECT_EQ(ClassExt::ToString(1.5f, "F2", -6), "1.50  ");
    EXPECT_EQ(ClassExt::ToString(1234.5f, "F2", 3), "1234.50") << "a field never cuts";
    EXPECT_EQ(ClassExt::ToString("ab", 5), "   ab");
    EXPECT_EQ(ClassExt::ToString("ab", -5), "ab   ");
    EXPECT_EQ(ClassExt::ToString("ab", 0), "ab");
}

TEST(ClassExtTest, AsteriskPaddingLeftAndCenter) {
    struct Case {
        const char* s;
        int field;
        Allign allign;
        const char* text;
    };
    // With an odd number of asterisks the extra one goes right: 5 - 2 = 3 splits into 1 and 2.
    // Width counts characters, not bytes, so "Zoë" takes 3 places. Right alignment and negative
    // fields pad with blanks.
    const Case cases[] = {
        {"ab", 5, Allign::Left, "ab***"},    {"ab", 5, Allign::Center, "*ab**"},
        {"ab", 6, Allign::Center, "**ab**"}, {"ab", 5, Allign::Right, "   ab"},
        {"abcde", 5, Allign::Left, "abcde"}, {"abcdef", 5, Allign::Center, "abcdef"},
        {"ab", -5, Allign::Left, "ab   "},   {"Zoë", 5, Allign::Left, "Zoë**"},
        {"", 2, Allign::Center, "**"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassExt::ToString(c.s, c.field, c.allign), c.text)
            << '"' << c.s << "\" in " << c.field << " as " << static_cast<int>(c.allign);
}

TEST(ClassExtTest, ToStringsAndMul) {
    // A blank follows each element, the last one too. 22.25 is an exact tie, so F1 gives 22.3.
    EXPECT_EQ(ClassExt::ToStrings(std::vector<float>{1, 22.25f}, "F1", 5), "  1.0  22.3 ");
    EXPECT_EQ(ClassExt::ToStrings(std::vector<std::string>{"a", "bcd"}, 3, Allign::Center), "*a* bcd ");
    EXPECT_EQ(ClassExt::ToStrings(std::vector<int>{1, 2, 3}), "1 2 3 ");
    EXPECT_EQ(ClassExt::ToStrings(std::vector<int>{}), "");

    EXPECT_EQ(ClassExt::Mul({1, 2, 3}, {2, 0.5f, -1}), (std::vector<float>{2, 1, -3}));
    // Lists of different length give no result, whereas two empty lists give an empty one.
    EXPECT_FALSE(ClassExt::Mul({1, 2}, {1}));
    EXPECT_EQ(ClassExt::Mul({}, {}), std::vector<float>{});
}

}  // namespace
