/*
 * These tests cover the typed layer over SettingsStore: 64-bit integers kept as decimal text,
 * booleans kept as the ints 1 and 0, and objects kept as JSON text. Most tests write through one
 * layer and read through the other, which pins down the stored form as well as the round trip. A
 * value that is missing, malformed or of another kind has to come back as the caller's default and
 * not as an error. The store is global, so the fixture switches it to memory around each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "util/SettingsStoreExtension.h"
#include "support/EngineTest.h"

using namespace Norq;

namespace {

// Compared as a whole after loading, so a field lost in the JSON shows up as a difference.
struct Profile {
    std::string name;
    int level = 0;
    std::vector<int> days;
    bool operator==(const Profile&) const = default;
};
// Reading needs all the fields named here: a stored object without one of them does not parse and
// gives the default.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Profile, name, level, days)

class SettingsStoreExtensionTest : public Testing::EngineTest {
protected:
    // Several tests use the same keys and some expect them to be missing at the start, so nothing
    // may carry over from one test to the next.
    void SetUp() override { SettingsStore::UseMemory(); }
    void TearDown() override { SettingsStore::UseMemory(); }
};

TEST_F(SettingsStoreExtensionTest, LongsAreStoredAsPlainDecimalTextAndReadBack) {
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so a detour through floating point
    // would change it. The two limits check the full range.
    const std::int64_t values[] = {0,
                                   -1,
                                   -1234567890123,
                                   9007199254740993,
                                   std::numeric_limits<std::int64_t>::min(),
                                   std::numeric_limits<std::int64_t>::max()};
    for (std::int64_t v : values) {
        SettingsStoreExtension::SetLong("nq_slot_coins", v);
        EXPECT_EQ(SettingsStore::GetString("nq_slot_coins"), std::to_string(v));
        // The default 7 is not among the values, so a failed read cannot pass as a good one.
        EXPECT_EQ(SettingsStoreExtension::GetLong("nq_slot_coins", 7), v);
    }
    // The last value of the loop is still stored. The default "?" would show up if the key were
    // missing.
    EXPECT_EQ(SettingsStore::GetString("nq_slot_coins", "?"), "9223372036854775807");
}

TEST_F(SettingsStoreExtensionTest, GetLongGivesTheDefaultForAnythingButANumber) {
    EXPECT_EQ(SettingsStoreExtension::GetLong("missing", 5), 5);
    // The number has to fill the whole text, so "12abc" is not read as 12. The last entry is all
    // digits but too large for 64 bits.
    for (const char* stored : {"", "abc", "12abc", "1e3", "99999999999999999999"}) {
        SettingsStore::SetString("coins", stored);
        EXPECT_EQ(SettingsStoreExtension::GetLong("coins", 5), 5) << '"' << stored << '"';
    }
    SettingsStore::SetInt("coins", 12);
    EXPECT_EQ(SettingsStoreExtension::GetLong("coins", 5), 5) << "an int is another kind of value";
    // Blanks around the number are allowed.
    SettingsStore::SetString("coins", " -42 ");
    EXPECT_EQ(SettingsStoreExtension::GetLong("coins", 5), -42);
}

TEST_F(SettingsStoreExtensionTest, StringToLongIntFollowsTheInvariantRules) {
    struct Case {
        const char* text;
        bool parsed;
        std::int64_t value;
    };
    // Whitespace around the number, one sign and leading zeros are accepted. Whitespace after the
    // sign, a second sign, decimals, group separators and hex are not. Both 64-bit limits parse,
    // and one step beyond either of them fails instead of wrapping.
    const Case cases[] = {
        {"42", true, 42},
        {"  42\t", true, 42},
        {"\r\n-5 \v\f", true, -5},
        {"+7", true, 7},
        {"-0", true, 0},
        {"007", true, 7},
        {"9223372036854775807", true, std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", true, std::numeric_limits<std::int64_t>::min()},
        {"9223372036854775808", false, 0},
        {"-9223372036854775809", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"+", false, 0},
        {"-", false, 0},
        {"+-1", false, 0},
        {"--1", false, 0},
        {"- 1", false, 0},
        {"1 2", false, 0},
        {"1.0", false, 0},
        {"1,000", false, 0},
        {"0x10", false, 0},
        {"\xD9\xA1", false, 0},  // a digit of another script
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expected flag, so the check below fails if the function
        // leaves it untouched.
        bool parsed = !c.parsed;
        EXPECT_EQ(SettingsStoreExtension::StringToLongInt(c.text, parsed), c.value) << '"' << c.text << '"';
        EXPECT_EQ(parsed, c.parsed) << '"' << c.text << '"';
    }
}

TEST_F(SettingsStoreExtensionTest, BooleansAreOneOrZeroAndDefaultWhenMissing) {
    EXPECT_TRUE(SettingsStoreExtension::GetBool("nq_soundon", true));
    EXPECT_FALSE(SettingsStoreExtension::GetBool("nq_soundon", false));

    SettingsStoreExtension::SetBool("nq_soundon", true);
    // The default -1 is neither of the stored forms, so a missing key cannot be mistaken for 0.
    EXPECT_EQ(SettingsStore::GetInt("nq_soundon", -1), 1);
    SettingsStoreExtension::SetBool("nq_soundon", false);
    EXPECT_EQ(SettingsStore::GetInt("nq_soundon", -1), 0);
    EXPECT_FALSE(SettingsStoreExtension::GetBool("nq_soundon", true));

    // Foreign ints are read by sign: 5 counts as true and -1 as false. Each default is the
    // opposite of the expected answer, so falling back to it would be noticed.
    SettingsStore::SetInt("nq_soundon", 5);
    EXPECT_TRUE(SettingsStoreExtension::GetBool("nq_soundon", false));
    SettingsStore::SetInt("nq_soundon", -1);
    EXPECT_FALSE(SettingsStoreExtension::GetBool("nq_soundon", true));
    SettingsStore::SetString("nq_soundon", "1");
    EXPECT_TRUE(SettingsStoreExtension::GetBool("nq_soundon", true)) << "text reads as the default";
}

TEST_F(SettingsStoreExtensionTest, AnEmptyKeyNameIsIgnored) {
    SettingsStoreExtension::SetLong("", 1);
    SettingsStoreExtension::SetBool("", true);
    SettingsStoreExtension::SetObject("", Profile{"x", 1, {}});
    EXPECT_FALSE(SettingsStore::HasKey(""));
    EXPECT_EQ(SettingsStoreExtension::GetLong("", 3), 3);
    EXPECT_TRUE(SettingsStoreExtension::GetBool("", true));
    EXPECT_EQ(SettingsStoreExtension::GetObject("", Profile{"d", 2, {}}).name, "d");
}

TEST_F(SettingsStoreExtensionTest, ObjectsRoundTripAsJsonWithTheirFieldNames) {
    const Profile p{"Zoë \"the\" player", 12, {1, 2, 3}};
    SettingsStoreExtension::SetObject("profile", p);
    // The text is parsed before it is compared, so member order and spacing may change, but the
    // field names may not.
    const auto stored = nlohmann::json::parse(SettingsStore::GetString("profile"));
    EXPECT_EQ(stored["name"], p.name);
    EXPECT_EQ(stored["level"], 12);
    EXPECT_EQ(SettingsStoreExtension::GetObject("profile", Profile{}), p);

    const Profile* missing = nullptr;
    // A null pointer leaves the earlier value in place: it neither erases the key nor stores a
    // JSON null.
    SettingsStoreExtension::SetObject("profile", missing);
    EXPECT_EQ(SettingsStoreExtension::GetObject("profile", Profile{}), p)
        << "a missing object stores nothing";
    SettingsStoreExtension::SetObject("profile", &p);
    EXPECT_EQ(SettingsStoreExtension::GetObject("profile", Profile{}), p);
}

TEST_F(SettingsStoreExtensionTest, AStoredValueThatDoesNotParseReadsAsTheDefault) {
    const Profile fallback{"default", 1, {}};
    EXPECT_EQ(SettingsStoreExtension::GetObject("profile", fallback), fallback);
    // Besides broken text, the list has valid JSON that does not fit: an array, a number as name,
    // an object without level and days, and null. An object that fits only in part gives the whole
    // default, not a mixture.
    for (const char* stored :
         {"", "{", "not json", "[1,2]", "{\"name\":5,\"level\":1,\"days\":[]}", "{\"name\":\"a\"}", "null"}) {
        SettingsStore::SetString("profile", stored);
        EXPECT_EQ(SettingsStoreExtension::GetObject("profile", fallback), fallback) << stored;
    }
    // An int under the key is another kind of value and also reads as the default.
    SettingsStore::SetInt("profile", 3);
    EXPECT_EQ(SettingsStoreExtension::GetObject("profile", fallback), fallback);
}

}  // namespace
