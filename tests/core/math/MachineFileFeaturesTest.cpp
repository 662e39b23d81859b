// The wild feature and reel hold sections of a machine file: read, checked and clamped.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "core/MachineTestKit.h"
#include "core/math/MachineFile.h"
#include "platform/Engine.h"

using namespace Norq;
using nlohmann::json;

namespace {

// The five-reel fixture (wild id 2) with the sections of a case laid over it.
MachineFileResult ParseWith(const json& extra) {
    // If the fixture cannot be opened the text stays empty and json::parse throws, so the test
    // fails here and not with a MachineFile error.
    std::ifstream in(std::string(NORQ_FIXTURE_DIR) + "/machines/fixture.json");
    std::stringstream text;
    text << in.rdbuf();
    json root = json::parse(text.str());
    // Replaces whole top-level keys and merges nothing, so a section in extra has to be complete.
    for (auto it = extra.begin(); it != extra.end(); ++it) root[it.key()] = it.value();
    // Set after the overlay, so it also wins over a machineID given in extra.
    root["machineID"] = "features";
    // Goes back to text so that the real parser reads it. No file named features.json is opened;
    // the name only appears in the messages.
    return MachineFile::Parse(root.dump(), "features.json");
}

// Matches a part of a line, so a case may leave out the file name or the end of a message. An
// empty list gives false.
bool AnyContains(const std::vector<std::string>& lines, const std::string& part) {
    for (const auto& l : lines)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

// A missing section leaves its feature off, while an empty hold object already switches holding on
// with the default limits.
TEST(MachineFileFeaturesTest, TheSectionsLoadWithTheirDefaults) {
    Engine engine;
    TestKit::LogCapture quiet;
    MachineFileResult none = ParseWith(json::object());
    ASSERT_TRUE(none.ok());
    EXPECT_FALSE(none.machine->wildFeature.expanding);
    EXPECT_FALSE(none.machine->hold.enabled);

    // json::object() is needed for the empty section, as plain braces would make a null value.
    MachineFileResult r = ParseWith({{"wildFeature", {{"expanding", true}}}, {"hold", json::object()}});
    ASSERT_TRUE(r.ok()) << ::testing::PrintToString(r.errors);
    // Defaults must pass their own range checks, so filling them in may not cause a warning.
    EXPECT_TRUE(r.warnings.empty()) << ::testing::PrintToString(r.warnings);
    const MachineDefinition& m = *r.machine;
    EXPECT_TRUE(m.wildFeature.expanding);
    EXPECT_TRUE(m.hold.enabled);
    EXPECT_EQ(m.hold.maxHold, 2);
    EXPECT_EQ(m.hold.betMultipliers, (std::array<int, 4>{2, 4, 6, 8}));
    // 0 held costs nothing; 4 and more share the last multiplier.
    for (auto [held, mult] : {std::pair{0, 1}, {1, 2}, {2, 4}, {3, 6}, {4, 8}, {5, 8}})
        EXPECT_EQ(m.hold.Multiplier(held), mult) << held;

    // Given values replace the defaults. Multiplier(2) reads the second entry, which is 5. The
    // inner list becomes a JSON array because its items are not pairs that start with a text.
    MachineFileResult given = ParseWith({{"hold", {{"maxHold", 3}, {"betMultipliers", {3, 5, 7, 9}}}}});
    ASSERT_TRUE(given.ok());
    EXPECT_EQ(given.machine->hold.maxHold, 3);
    EXPECT_EQ(given.machine->hold.Multiplier(2), 5);
}

struct SectionCase {
    const char* name;
    // Laid over the fixture by ParseWith, so a case holds only the keys it changes.
    json extra;
    // An error that keeps the machine from loading, or else a warning of a value clamped.
    const char* error;
    // Read only when error is null and must be set then, since AnyContains builds a std::string
    // from it.
    const char* warning;
};

TEST(MachineFileFeaturesTest, FaultsNameTheFileTheFieldAndTheIndex) {
    // A wrong type, key or entry count refuses the file, while a number out of range is clamped
    // and the machine still loads. The limit for maxHold is one less than the five reels of the
    // fixture. 5000000000 does not fit an int, so it is first cut to 2147483647, which is the
    // value the warning names, and then clamped to 1000.
    const SectionCase cases[] = {
        {"unknown key",
         {{"wildFeature", {{"expand", true}}}},
         "features.json: wildFeature.expand: unknown key",
         nullptr},
        {"not an object",
         {{"hold", 2}},
         "features.json: hold: must be an object, not a whole number",
         nullptr},
        {"expanding is no flag",
         {{"wildFeature", {{"expanding", "yes"}}}},
         "features.json: wildFeature.expanding: must be true or false, not a text",
         nullptr},
        {"a wild feature without a wild",
         {{"useWild", false}, {"wildFeature", {{"expanding", true}}}},
         "features.json: wildFeature: the machine has no wild symbol",
         nullptr},
        {"a multiplier is no whole number",
         {{"hold", {{"betMultipliers", {2, 4, 6.5, 8}}}}},
         "features.json: hold.betMultipliers[2]: must be a whole number, not a number with a fraction",
         nullptr},
        {"three multipliers",
         {{"hold", {{"betMultipliers", {2, 4, 6}}}}},
         "features.json: hold.betMultipliers: has 3 entries; give the multipliers for 1, 2, 3 and 4",
         nullptr},
        {"maxHold is no number",
         {{"hold", {{"maxHold", "two"}}}},
         "features.json: hold.maxHold: must be a whole",
         nullptr},
        // Holding every reel would repeat the last window, a win included, for ever.
        {"every reel held",
         {{"hold", {{"maxHold", 5}}}},
         nullptr,
         "features.json: hold.maxHold: value 5 is out of range; clamped to 4"},
        {"no reel held",
         {{"hold", {{"maxHold", 0}}}},
         nullptr,
         "hold.maxHold: value 0 is out of range; clamped to 1"},
        {"a hold that would lower the bet",
         {{"hold", {{"betMultipliers", {2, 0, 6, 8}}}}},
         nullptr,
         "features.json: hold.betMultipliers[1]: value 0 is out of range; clamped to 1"},
        {"a huge multiplier",
         {{"hold", {{"betMultipliers", {2, 4, 6, 5000000000LL}}}}},
         nullptr,
         "hold.betMultipliers[3]: value 2147483647 is out of range; clamped to 1000"},
    };
    Engine engine;
    for (const SectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so log lines of one case do not run into the next.
        TestKit::LogCapture quiet;
        const MachineFileResult r = ParseWith(c.extra);
        // Whether error is set decides the branch. The count of one also shows that a faulty
        // section does not set off further errors.
        if (c.error) {
            EXPECT_FALSE(r.ok());
            ASSERT_EQ(r.errors.size(), 1u) << ::testing::PrintToString(r.errors);
            EXPECT_TRUE(AnyContains(r.errors, c.error)) << r.errors[0];
        } else {
            // Stops here if the file was refused, since the text searched for below is a warning
            // of a file that loaded.
            ASSERT_TRUE(r.ok()) << ::testing::PrintToString(r.errors);
            EXPECT_TRUE(AnyContains(r.warnings, c.warning)) << ::testing::PrintToString(r.warnings);
        }
    }
}

}  // namespace
