/*
 * These tests run machine JSON, from fixture files, shipped files and text built in memory,
 * through the loader and compare the errors, warnings and values in its result. A refused input
 * must leave errors behind, while a number that is only out of range still loads and leaves a
 * warning. The later tests feed loaded definitions on into the free-spin bound and the payout
 * calculator, so that two ways of working out the same figure can be compared. Cases that need odd
 * inputs, such as an oversized file or a FIFO, create them in the temporary directory and remove
 * them at the end.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/MachineTestKit.h"
#include "core/math/FreeSpinBound.h"
#include "core/math/MachineFile.h"
#include "core/math/PayoutCalculator.h"
#include "core/math/PayoutMachineBuilder.h"
#include "game/MachineCatalogue.h"
#include "platform/Engine.h"

using namespace Norq;

namespace {

std::string Fixture(const std::string& name) {
    return std::string(NORQ_FIXTURE_DIR) + "/machines/" + name;
}

// Looks for a piece of text inside the lines, not for a whole line. An empty list gives false, so
// a load that wrongly succeeds with no errors also fails an expectation built on this.
bool AnyContains(const std::vector<std::string>& lines, const std::string& part) {
    for (const auto& l : lines)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

// The message is a fragment beginning with ": ", which ties the key path to its start: ": lines:
// missing" would not match an error about a nested key such as "x.lines: missing".
struct Fault {
    const char* file;
    const char* message;
};

class MachineFileFaults : public ::testing::TestWithParam<Fault> {
protected:
    // As a fixture member it is built before the test body and destroyed after it, so an engine
    // exists for the whole life of the log capture inside the test.
    Engine engine;
};

TEST_P(MachineFileFaults, EachFaultGivesOneErrorNamingFileKeyAndIndex) {
    const Fault f = GetParam();
    TestKit::LogCapture log;
    const MachineFileResult r = MachineFile::Load(Fixture(f.file));
    EXPECT_FALSE(r.ok());
    // Exactly one error is required, so a single fault must not set off follow-up errors. It has
    // to be an ASSERT because the lines below index errors[0].
    ASSERT_EQ(r.errors.size(), 1u) << ::testing::PrintToString(r.errors);
    EXPECT_TRUE(log.Has(r.errors[0])) << "errors also go to the log";
    EXPECT_NE(r.errors[0].find(f.file), std::string::npos) << r.errors[0];
    EXPECT_NE(r.errors[0].find(f.message), std::string::npos) << r.errors[0];
}

// Bracketed indexes in key paths count from 0, but the reel in the row message counts from 1: in
// '1;1;3;1;1;' the 3 is the third entry, reported as reel 3, and three rows allow only 0 to 2. The
// line count 16807 is 7 to the fifth power, one choice of seven rows on each of five reels.
INSTANTIATE_TEST_SUITE_P(
    Table, MachineFileFaults,
    ::testing::Values(
        Fault{"bad_unknown_key.json", ": lines2: unknown key"},
        Fault{"bad_wrong_type.json", ": useWild: must be true or false, not a text"},
        Fault{"bad_strip_symbol.json", ": reels[1].symbOrder[2]: symbol id 9 is outside slotIcons (0..3)"},
        Fault{"bad_empty_strip.json", ": reels[3].symbOrder: the strip is empty"},
        Fault{"bad_path_count.json", ": lines[1]: path text '1;1;1;1;' gives 4 row indexes for 5 reels"},
        Fault{"bad_path_entry.json", ": lines[1]: path text '1;1;x;1;1;': 'x' is not a row number"},
        Fault{"bad_too_many_reels.json", ": reels: has 6 reels; a machine has at most 5"},
        Fault{"bad_number_overflow.json", ": not a valid JSON text"},
        Fault{"bad_path_row.json",
              ": lines[0]: path text '1;1;3;1;1;': row index 3 on reel 3 which has 3 rows"},
        Fault{"bad_paytable_symbol.json",
              ": payTable.list[0].line[1]: symbol id 7 is outside slotIcons (0..3)"},
        Fault{"bad_wild_id.json", ": wild_id: symbol id 4 is outside slotIcons (0..3)"},
        Fault{"bad_reel_key.json", ": reels[0].speed: unknown key"},
        Fault{"bad_sprite_path.json", ": slotIcons[1].sprite: '../../etc/passwd' is not a relative path"},
        Fault{"bad_no_lines.json", ": lines: missing"},
        Fault{"bad_paytable_form.json", ": payTable: must be an object, not an array"},
        Fault{"bad_easing.json", ": inRotType: unknown easing 'EaseSideways'"},
        Fault{"bad_row_length.json", ": payTable.list[0].line: has 6 entries; a row names at most 5 reels"},
        Fault{"bad_machine_id.json", ": machineID: '../x' must be 1 to 64 letters"},
        Fault{"bad_pay_type.json",
              ": payTable.list[0].pay: must be a whole number, not a number with a fraction"},
        Fault{"bad_not_json.json", ": not a valid JSON text"},
        // Files that are valid but would ask for unbounded work, or pay what they do not say.
        Fault{"bad_long_strip.json", ": reels[2].symbOrder: has 1001 entries, at most 1000"},
        Fault{"bad_many_rows.json", ": reels[1].rows: is 8, at most 7"},
        Fault{"bad_all_lines.json",
              ": createAllPossibleLines: the reels' rows give 16807 lines, at most 512"},
        Fault{"bad_many_lines.json", ": lines: has 513 paylines, at most 512"},
        Fault{"bad_empty_line.json", ": payTable.list[1].line: has 0 entries for 5 reels"},
        Fault{"bad_endless_free_spins.json",
              ": payTable: a spin wins at least 1.562 free spins on average; at 1 or more the free spins "
              "never end"},
        Fault{"bad_duplicate_key.json", ": payTable.list[0].pay: the key appears twice in one object"}),
    [](const ::testing::TestParamInfo<Fault>& info) {
        // The test name is the file name without its five-character ".json" ending, since gtest
        // accepts no dot there: "bad_no_lines.json" has 17 characters and keeps the first 12. A
        // new row therefore needs a file name that ends in ".json", is unique in the table and
        // otherwise uses letters, digits and underscores.
        std::string n = info.param.file;
        return n.substr(0, n.size() - 5);
    });

// The bad file is loaded first to show that a failed load leaves nothing behind that spoils the
// next one.
TEST(MachineFileTest, AGoodFileLoadsAfterABadOneAndKeepsItsValues) {
    Engine engine;
    TestKit::LogCapture log;
    EXPECT_FALSE(MachineFile::Load(Fixture("bad_strip_symbol.json")).ok());
    const MachineFileResult r = MachineFile::Load(Fixture("fixture.json"));
    ASSERT_TRUE(r.ok()) << ::testing::PrintToString(r.errors);
    // This refers into the result, so r must outlive m, and it may be dereferenced only after the
    // ok() check above.
    const MachineDefinition& m = *r.machine;
    EXPECT_EQ(m.machineID, "fixture");
    EXPECT_EQ(m.slotIcons.size(), 4u);
    EXPECT_EQ(m.slotIcons[2].sprite, "sprites/w.svg");
    EXPECT_TRUE(m.slotIcons[2].useWildSubstitute);
    ASSERT_EQ(m.reels.size(), 5u);
    EXPECT_EQ(m.reels[0].rows, 3);
    EXPECT_EQ(m.reels[4].symbOrder, (std::vector<int>{0, 1, 2, 3, 0, 1}));
    ASSERT_EQ(m.payTable.size(), 1u);
    // With four icons the symbol ids run from 0 to 3, so -1 names no symbol; it takes up the
    // places of the last two reels.
    EXPECT_EQ(m.payTable[0].line, (std::vector<int>{0, 0, 0, -1, -1}));
    EXPECT_EQ(m.payTable[0].pay, 5);
    EXPECT_EQ(m.payTable[0].payMult, 1);
    EXPECT_EQ(m.scatterPayTable[0].freeSpins, 3);
    EXPECT_EQ(m.lines, (std::vector<std::vector<int>>{{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}}));
    EXPECT_FLOAT_EQ(m.mainRotateTime, 4);
}

// Clamping is not an error: ok() stays true and the nearest limit replaces the value, as when 50
// becomes 20 or position 99 becomes 5.
TEST(MachineFileTest, OutOfRangeNumbersAreClampedWithAWarning) {
    Engine engine;
    TestKit::LogCapture log;
    const MachineFileResult r = MachineFile::Load(Fixture("clamped.json"));
    ASSERT_TRUE(r.ok()) << ::testing::PrintToString(r.errors);
    const MachineDefinition& m = *r.machine;
    EXPECT_EQ(m.mainRotateTimeRandomize, 20);
    EXPECT_FLOAT_EQ(m.inRotAngle, 10);
    EXPECT_FLOAT_EQ(m.outRotTime, 0);
    EXPECT_EQ(m.scatterPayTable[0].payMult, 1);
    EXPECT_EQ(m.reels[0].spinStartRandomize, 20);
    EXPECT_EQ(m.reels[0].simPos, 5);
    EXPECT_EQ(m.reels[0].rows, 1);
    EXPECT_EQ(m.payTable[0].pay, 0);
    // Each value checked above has its key here, so a clamp that happened silently would fail.
    for (const char* key : {"mainRotateTimeRandomize: value 50 is out of range; clamped to 20", "inRotAngle:",
                            "outRotTime:", "scatterPayTable[0].payMult:", "reels[0].spinStartRandomize:",
                            "reels[0].simPos: value 99", "reels[0].rows:", "payTable.list[0].pay:"})
        EXPECT_TRUE(AnyContains(r.warnings, key)) << key << "\n" << ::testing::PrintToString(r.warnings);
}

TEST(MachineFileTest, MissingOrHugeFilesAreRefused) {
    Engine engine;
    TestKit::LogCapture log;
    EXPECT_TRUE(AnyContains(MachineFile::Load(Fixture("no_such_machine.json")).errors, "cannot be read"));
    const std::string path = ::testing::TempDir() + "/norq_big_machine.json";
    {
        // The inner scope closes the stream, which flushes the data to disk before the loader
        // opens the file.
        std::ofstream out(path);
        // The file ends up 12 bytes over the limit: 10 extra spaces and the two braces. Leading
        // spaces are legal JSON, so it is the length that must cause the refusal, not the syntax.
        out << std::string(MachineFile::kMaxFileBytes + 10, ' ') << "{}";
    }
    EXPECT_TRUE(AnyContains(MachineFile::Load(path).errors, "not a machine file"));
    std::remove(path.c_str());
}

TEST(MachineFileTest, AssetPathsStayInsideTheAssetFolder) {
    for (const char* good : {"sprites/a.svg", "a.png", "sprites/fruit_1/cherry-blur.png"})
        EXPECT_TRUE(MachineFile::IsSafeAssetPath(good)) << good;
    // Each entry breaks the path form in its own way: empty, absolute, a parent step at the start
    // or in the middle, an empty segment, a space, a backslash, a "." segment and a colon.
    for (const char* bad : {"", "/etc/passwd", "../x.png", "sprites/../../x", "sprites//a.png", "a b.png",
                            "sprites\\a.png", "./a.png", "c:x"})
        EXPECT_FALSE(MachineFile::IsSafeAssetPath(bad)) << bad;
}

TEST(MachineFileTest, EveryShippedMachineLoadsWithoutWarnings) {
    const auto files = MachineCatalogue::MachineFiles();
    // Without a minimum count an empty list would skip the loop and the test would pass having
    // checked nothing.
    ASSERT_GE(files.size(), 3u);
    for (const auto& f : files) {
        const MachineFileResult r = MachineFile::Load(f);
        EXPECT_TRUE(r.ok()) << f << ::testing::PrintToString(r.errors);
        EXPECT_TRUE(r.warnings.empty()) << f << ::testing::PrintToString(r.warnings);
    }
}

// The lookup is case-sensitive and gives -1 for a name it does not know, which cannot be mistaken
// for a valid number because 0 is EaseLinear.
TEST(MachineFileTest, EasingNamesFollowTheFixedNumbering) {
    EXPECT_EQ(MachineFile::EaseByName("EaseLinear"), 0);
    EXPECT_EQ(MachineFile::EaseByName("EaseOutBack"), 23);
    EXPECT_EQ(MachineFile::EaseByName("EaseInOutBounce"), 30);
    EXPECT_EQ(MachineFile::EaseByName("easeoutback"), -1);
    EXPECT_STREQ(MachineFile::EaseName(26), "EaseOutElastic");
}

}  // namespace

TEST(MachineFileTest, DeepNestingIsRefusedBeforeAnyTreeIsBuilt) {
    Engine engine;
    TestKit::LogCapture log;
    // Ten thousand levels once overflowed the stack of the sanitizer build.
    const std::string deep = "{\"machineID\": \"deep\", \"title\": " + std::string(10000, '[') +
                             std::string(10000, ']') + "}";
    // Parse takes the text directly, and the second argument is the name that its errors carry in
    // place of a file path.
    const MachineFileResult r = MachineFile::Parse(deep, "deep.json");
    ASSERT_EQ(r.errors.size(), 1u) << ::testing::PrintToString(r.errors);
    EXPECT_NE(r.errors[0].find("deep.json: title[0]"), std::string::npos) << r.errors[0];
    EXPECT_NE(r.errors[0].find("nested deeper than 32 levels"), std::string::npos) << r.errors[0];
}

// The loader's free-spin figure against the exact count over every window: equal without free-spin
// multipliers, never above it with them (a multiplier only adds).
TEST(MachineFileTest, TheLoadersFreeSpinFigureIsTheExactOneFromBelow) {
    Engine engine;
    TestKit::LogCapture log;
    const std::string dir = std::string(NORQ_FIXTURE_DIR);
    for (const std::string& file : {dir + "/machines/fixture.json", dir + "/machines/expanding_wild.json",
                                   dir + "/machines/clamped.json", dir + "/designer/designer_small.json",
                                   dir + "/designer/designer_example.json"}) {
        const MachineFileResult r = MachineFile::Load(file);
        ASSERT_TRUE(r.ok()) << ::testing::PrintToString(r.errors);
        const PayoutMachine m = PayoutMachineBuilder::FromDefinition(*r.machine);
        // The bound reports through this flag whether it could be worked out, so the flag is
        // asserted before the figure is compared.
        bool known = false;
        const double bound = FreeSpinBound::ExpectedAtLeast(m, known);
        ASSERT_TRUE(known) << file;
        const PayoutFigures exact = PayoutFigures::From(PayoutCalculator(m).Exhaustive(1));
        // One multiplier above 1 in either pay table is enough to relax the check from equality to
        // an upper limit. The 1e-9 in both branches allows for floating-point rounding.
        bool multiplied = false;
        for (const PayoutRow& row : m.payTable) multiplied = multiplied || row.freeSpinsMult > 1;
        for (const PayoutScatterRow& row : m.scatterPayTable)
            multiplied = multiplied || row.freeSpinsMult > 1;
        if (multiplied)
            EXPECT_LE(bound, exact.expectedFreeSpins + 1e-9) << file;
        else
            EXPECT_NEAR(bound, exact.expectedFreeSpins, 1e-9) << file;
    }
}

TEST(MachineFileTest, OnlyRegularFilesAreOpenedAndAFifoNeverBlocks) {
    Engine engine;
    TestKit::LogCapture log;
    // The process id keeps test processes that run at the same time out of each other's directory.
    const std::string dir = ::testing::TempDir() + "/norq_fifo_" + std::to_string(::getpid());
    // This makes a directory whose name ends in ".json", so the name alone cannot pass it off as a
    // file, and it also creates the parent that the FIFO needs.
    std::filesystem::create_directories(dir + "/folder.json");
    const std::string fifo = dir + "/pipe.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // No writer ever opens the FIFO: a blocking open would hang the test here.
    EXPECT_TRUE(AnyContains(MachineFile::Load(fifo).errors, "pipe.json is a FIFO, not a regular file"));
    EXPECT_TRUE(
        AnyContains(MachineFile::Load(dir + "/folder.json").errors, "is a folder, not a regular file"));
    // Reading this device never reaches an end of file, so it has to be refused by its type and
    // not by reading until a size limit.
    EXPECT_TRUE(AnyContains(MachineFile::Load("/dev/zero").errors, "/dev/zero is a device"));
    std::filesystem::remove_all(dir);
}
