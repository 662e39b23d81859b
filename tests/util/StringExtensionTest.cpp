/*
 * Fixes how text is cut at line breaks, with and without empty lines, and how a character is
 * stripped from a string.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/StringExtension.h"

using namespace Norq;

namespace {

using Lines = std::vector<std::string>;

TEST(StringExtensionTest, GetLinesSplitsAtEveryKindOfLineBreak) {
    struct Case {
        const char* text;
        Lines all;
        Lines nonEmpty;
    };
    // A \r\n pair counts as one break, but \n\r as two, which leaves an empty line between them. A
    // break at the end adds a last empty line, and empty text gives one empty line, or none when
    // empty lines are dropped.
    const Case cases[] = {
        {"", {""}, {}},
        {"one", {"one"}, {"one"}},
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}, {"a", "b", "c", "d"}},
        {"a\n\rb", {"a", "", "b"}, {"a", "b"}},
        {"a\r\n\r\nb\n", {"a", "", "b", ""}, {"a", "b"}},
        {"\n", {"", ""}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringExtension::GetLines(c.text), c.all) << '"' << c.text << '"';
        EXPECT_EQ(StringExtension::GetLines(c.text, true), c.nonEmpty) << '"' << c.text << '"';
    }
}

TEST(StringExtensionTest, RemoveCharDropsEveryOccurrence) {
    EXPECT_EQ(StringExtension::RemoveChar("1;2;;3;", ';'), "123");
    EXPECT_EQ(StringExtension::RemoveChar("abc", 'x'), "abc");
    EXPECT_EQ(StringExtension::RemoveChar("", 'x'), "");
}

}  // namespace
