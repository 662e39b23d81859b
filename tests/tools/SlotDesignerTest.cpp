/*
 * Runs the slot-designer program as a child process and checks its exit codes, its output and the
 * files it writes. Designer starts it through the shell and fills a ToolRun; the tests then parse
 * the printed JSON or load written files with Read. Exit 2 stands for refused arguments, 1 for a
 * machine, table or output file the tool cannot use, and 0 for success. Tests that change or write
 * files work in a folder from TempDir, so the shared fixtures are only read or copied. The build
 * has to define NORQ_DESIGNER_EXE and NORQ_FIXTURE_DIR.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/math/PayoutCalculator.h"
#include "core/math/PayoutMachineBuilder.h"
#include "game/DesignerSession.h"

namespace Norq {
namespace {

namespace fs = std::filesystem;

// The code stays -1 when the shell could not be started or did not exit normally, a value no test
// expects.
struct ToolRun {
    int code = -1;
    std::string out;
    std::string err;
};

// Binary mode keeps the bytes as they are for exact comparisons. A file that cannot be opened
// gives an empty string, so a missing output shows up as a failed search or parse in the caller.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the tool with stderr kept apart; arguments are fixed texts of the test, never outside input.
ToolRun Designer(const std::string& args) {
    // The process id keeps test programs running side by side from sharing the file. Within one
    // program the runs follow each other, and each removes the file when done.
    const fs::path errFile = fs::temp_directory_path() / ("norq-designer-err-" + std::to_string(::getpid()));
    // The shell splits this line, so paths put into args must not contain spaces or other
    // characters special to it.
    const std::string cmd = std::string(NORQ_DESIGNER_EXE) + " " + args + " 2>" + errFile.string();
    ToolRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    // The output has been read to its end before this waits for the child, so a long report cannot
    // fill the pipe and block both sides.
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = Read(errFile);
    fs::remove(errFile);
    return r;
}

std::string Fixture() {
    return std::string(NORQ_FIXTURE_DIR) + "/designer/designer_small.json";
}

// Clears what an earlier run may have left, so the folder starts empty. The caller removes it at
// the end; a failed ASSERT returns before that and leaves the files to look at.
fs::path TempDir(const char* name) {
    const fs::path d =
        fs::temp_directory_path() / ("norq-designer-" + std::string(name) + "-" + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

TEST(SlotDesignerTest, UsageErrorsAndHelp) {
    const ToolRun help = Designer("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("payout FILE --exhaustive"), std::string::npos);
    const std::string f = Fixture();
    struct Case {
        std::string args;
        std::string says;
    };
    // Each is refused with exit 2 and a reason, before any work is done.
    const std::vector<Case> usage = {
        {"", "usage: slot-designer"},
        {"launch " + f, "unknown command launch"},
        {"probabilities", "probabilities needs a machine FILE"},
        {"payout " + f, "either --exhaustive or --sample"},
        {"payout " + f + " --exhaustive --sample", "either --exhaustive or --sample"},
        {"payout " + f + " --exhaustive --threads zero", "--threads needs a whole number"},
        {"payout " + f + " --sample 0", "--sample takes a number of rounds"},
        {"payout " + f + " --sample abc", "not 'abc'"},
        {"payout " + f + " --sample 10k", "not '10k'"},
        {"payout " + f + " --exhaustive --seed 3", "--seed does not apply to payout --exhaustive"},
        {"payout " + f + " --sample --threads 2", "--threads does not apply to payout --sample"},
        {"probabilities " + f + " typo", "unexpected argument 'typo'"},
        {"probabilities " + f + " --json", "--json does not apply to probabilities"},
        {"export-paytable " + f + " --csv", "--csv does not apply to export-paytable"},
        {"paytable " + f + " --out /tmp", "--out does not apply to paytable"},
        {"import-paytable " + f, "import-paytable needs FILE and PAYTABLE.json"},
        {"autotest " + f, "autotest needs FILE and a number of spins"},
        {"autotest " + f + " ten", "not 'ten'"},
        {"autotest " + f + " 100 extra", "unexpected argument 'extra'"},
        {"autotest " + f + " 100 --json", "--json does not apply to autotest"},
        // Numbers past their range, past 64 bits, signed or with trailing text are refused, not thrown over.
        {"payout " + f + " --sample 10 --seed 9999999999999999999",
         "--seed needs a whole number from 0 to 9223372036854775807, not '9999999999999999999'"},
        {"payout " + f + " --sample 10 --seed 123456789012345678901234567890", "not '1234567890123456789"},
        {"payout " + f + " --sample 10 --seed -1", "--seed needs a whole number"},
        {"payout " + f + " --sample 10 --seed +5", "not '+5'"},
        {"payout " + f + " --exhaustive --threads 257", "--threads needs a whole number from 1 to 256"},
        {"payout " + f + " --exhaustive --threads 18446744073709551617", "not '18446744073709551617'"},
        {"payout " + f + " --sample 1000000000001", "--sample takes a number of rounds from 1 to"},
        {"payout " + f + " --sample 99999999999999999999", "not '99999999999999999999'"},
        {"autotest " + f + " 100000001", "autotest needs a number of spins from 1 to 100000000"},
        {"autotest " + f + " 99999999999999999999", "not '99999999999999999999'"},
    };
    // The long numbers test different limits. 9999999999999999999 fits an unsigned 64-bit value
    // but not a signed one, while 18446744073709551617 is 2^64 + 1 and would wrap to 1, a valid
    // thread count, if the overflow went unnoticed.
    for (const Case& c : usage) {
        const ToolRun r = Designer(c.args);
        EXPECT_EQ(r.code, 2) << c.args;
        // Both streams are searched together, so the test does not fix which of them carries the
        // message.
        EXPECT_NE((r.out + r.err).find(c.says), std::string::npos) << c.args << "\n" << r.out << r.err;
    }
    // These commands are well formed and only the file is missing, hence 1 and not 2.
    EXPECT_EQ(Designer("payout /no/such/machine.json --exhaustive").code, 1);
    EXPECT_EQ(Designer("probabilities " + std::string(NORQ_FIXTURE_DIR) + "/designer/nothing.json").code, 1);
    // The number of rounds stays optional.
    EXPECT_EQ(Designer("payout " + f + " --sample --seed 2 --json").code, 0);
}

TEST(SlotDesignerTest, ExhaustivePayoutJsonMatchesTheEngine) {
    // The tool's figures are compared with ones computed in this process by the engine's own
    // classes. EXPECT_DOUBLE_EQ allows a difference of only 4 units in the last place, so the JSON
    // has to carry the numbers at nearly full precision.
    const ToolRun r = Designer("payout " + Fixture() + " --exhaustive --threads 2 --json");
    ASSERT_EQ(r.code, 0);
    const auto j = nlohmann::json::parse(r.out);
    std::string error;
    const auto def = DesignerSession::LoadDefinition(Fixture(), error);
    ASSERT_TRUE(def) << error;
    const auto f =
        PayoutFigures::From(PayoutCalculator(PayoutMachineBuilder::FromDefinition(*def)).Exhaustive(1));
    EXPECT_EQ(j["combinations"], 210);
    EXPECT_EQ(j["lines"], 5);
    EXPECT_GT(j["wins"].get<int>(), 0);
    EXPECT_DOUBLE_EQ(j["payoutPercent"].get<double>(), f.payoutPercent);
    EXPECT_DOUBLE_EQ(j["playRtpPercent"].get<double>(), f.playRtpPercent);

    const ToolRun s = Designer("payout " + Fixture() + " --sample 5000 --seed 4 --json");
    ASSERT_EQ(s.code, 0);
    const auto js = nlohmann::json::parse(s.out);
    EXPECT_EQ(js["rounds"], 5000);
    EXPECT_FALSE(js.contains("combinations")) << "a sample counts rounds, not combinations";
    // Strictly below: 5000 rounds must show some spread, so an interval shrunk to a point would
    // fail.
    EXPECT_LT(js["playRtpPercentCi95"][0].get<double>(), js["playRtpPercent"].get<double>());
    // The same seed must give the same text byte for byte, so nothing that changes between runs,
    // such as a duration, may appear in this output.
    EXPECT_EQ(Designer("payout " + Fixture() + " --sample 5000 --seed 4 --json").out, s.out);
}

// A win past 64 bits once crashed the exact payout and the PAR sheet through a negative index; the
// amounts saturate now and both finish.
TEST(SlotDesignerTest, MachinesWhoseWinsSaturateAreCountedToTheEnd) {
    const std::string file = std::string(NORQ_FIXTURE_DIR) + "/machines/overflow_ways_mult2.json";
    const ToolRun r = Designer("payout " + file + " --exhaustive --threads 4 --json");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    // 29 * 30^4 = 23490000: the count must be complete although single wins hit the limit on the
    // way.
    EXPECT_EQ(j["combinations"], 29ull * 30 * 30 * 30 * 30);
    EXPECT_GT(j["payoutPercent"].get<double>(), 0);
    EXPECT_TRUE(j["stdDevPerSpin"].is_null()) << "the squares of saturated wins give no spread";
    const fs::path dir = TempDir("overflow");
    const ToolRun par = Designer("par " + file + " --threads 4 --out " + dir.string());
    EXPECT_EQ(par.code, 0) << par.err;
    const auto sheet = nlohmann::json::parse(Read(dir / "overflow_ways_mult2-par.json"));
    // The largest win is reported as 9223372036854775807, the value where the amounts stop
    // growing, and not as a negative number from a wrapped sum.
    EXPECT_EQ(sheet["largestWin"]["coinsAtLineBet1"].get<std::int64_t>(),
              std::numeric_limits<std::int64_t>::max());
    EXPECT_TRUE(sheet["stdDevPerSpin"].is_null());
    fs::remove_all(dir);
}

TEST(SlotDesignerTest, ReportsPrintAlignedTablesOrCsv) {
    const ToolRun t = Designer("probabilities " + Fixture());
    ASSERT_EQ(t.code, 0);
    // Only the heading is compared. The first column is 13 characters wide and each icon column
    // 12, so "Scatter" is followed by five spaces; the last name has no padding.
    EXPECT_EQ(t.out.substr(0, t.out.find('\n')),
              "reel / icon  Wild        Scatter     Bell        Cherry      Plum");
    const ToolRun csv = Designer("paytable " + Fixture() + " --csv");
    ASSERT_EQ(csv.code, 0);
    // The last heading contains a comma and must be quoted, or a CSV reader would see seven
    // columns in place of six.
    EXPECT_EQ(csv.out.substr(0, csv.out.find('\n')),
              "PayLine / reel,reel #1,reel #2,reel #3,Payout,\"Payout, %\"");
}

TEST(SlotDesignerTest, ImportReplacesOnlyThePaytable) {
    // The import rewrites the machine file in place, so it works on a copy of the fixture.
    const fs::path dir = TempDir("import");
    const fs::path machine = dir / "designer_small.json";
    fs::copy_file(Fixture(), machine);
    const ToolRun exported = Designer("export-paytable " + machine.string());
    ASSERT_EQ(exported.code, 0);
    // The exported table is edited and handed back, which also proves that the import accepts the
    // format the export writes.
    auto table = nlohmann::json::parse(exported.out);
    table["list"][0]["pay"] = 33;
    // The temporary stream is destroyed at the end of this statement, so the file is flushed and
    // closed before the tool reads it.
    std::ofstream(dir / "table.json") << table.dump();
    ASSERT_EQ(Designer("import-paytable " + machine.string() + " " + (dir / "table.json").string()).code, 0);
    const auto before = nlohmann::json::parse(Read(Fixture()));
    auto after = nlohmann::json::parse(Read(machine));
    EXPECT_EQ(after["payTable"]["list"][0]["pay"], 33);
    // With the paytable taken out of both, the rest must be equal, so a key lost or altered by the
    // import is caught. The comparison is by value; spacing and key order in the file do not
    // matter.
    after.erase("payTable");
    auto rest = before;
    rest.erase("payTable");
    EXPECT_EQ(after, rest);

    // A row naming a symbol the machine lacks is refused and the file stays as it was.
    const std::string good = Read(machine);
    table["list"][0]["line"] = {9, 9, 9, -1, -1};
    std::ofstream(dir / "bad.json") << table.dump();
    EXPECT_EQ(Designer("import-paytable " + machine.string() + " " + (dir / "bad.json").string()).code, 1);
    // This text breaks off in the middle and fails as JSON, while the table before it parses and
    // fails on its content.
    std::ofstream(dir / "junk.json") << "{\"list\": ";
    EXPECT_EQ(Designer("import-paytable " + machine.string() + " " + (dir / "junk.json").string()).code, 1);
    // Compared with the state after the good import, so the 33 written there must survive both
    // refusals.
    EXPECT_EQ(Read(machine), good);
    // A refused import must not leave a temporary file beside the machine either.
    EXPECT_FALSE(fs::exists(machine.string() + ".tmp"));
    fs::remove_all(dir);
}

// The test plays exactly the file it is given, at line bet 1 on every line whatever the machine's default,
// and announces its start before the first spin. The copy pays three times the original's pays, under
// another name in a folder of its own: the same seed plays the same draws for three times the coins.
TEST(SlotDesignerTest, AutoTestPlaysExactlyTheGivenFileAtLineBetOne) {
    const fs::path dir = TempDir("autotest");
    auto machine = nlohmann::json::parse(Read(Fixture()));
    // A row without a pay counts as 0 and stays 0 when tripled.
    for (auto& row : machine["payTable"]["list"]) row["pay"] = 3 * row.value("pay", 0);
    for (auto& row : machine["scatterPayTable"]) row["pay"] = 3 * row.value("pay", 0);
    // A default line bet other than 1 makes the check of the total bet below meaningful.
    machine["controls"] = {{"defLineBet", 5}};
    const fs::path copy = dir / "richer_copy.json";
    std::ofstream(copy) << machine.dump();

    const ToolRun original = Designer("autotest " + Fixture() + " 20 --seed 3");
    const ToolRun richer = Designer("autotest " + copy.string() + " 20 --seed 3");
    ASSERT_EQ(original.code, 0) << original.err;
    ASSERT_EQ(richer.code, 0) << richer.err;
    const auto a = nlohmann::json::parse(original.out);
    const auto b = nlohmann::json::parse(richer.out);
    const std::int64_t lines = 5;
    // 20 spins on 5 lines at line bet 1 make 100; had the machine's default of 5 been used, it
    // would be 500.
    EXPECT_EQ(b["totalBet"], 20 * lines);
    // Without a win in the original the next check would only compare 0 with 0.
    EXPECT_GT(a["totalWin"].get<std::int64_t>(), 0);
    EXPECT_EQ(b["totalWin"].get<std::int64_t>(), 3 * a["totalWin"].get<std::int64_t>());
    EXPECT_NEAR(b["playRtpPercent"].get<double>(), 3 * a["playRtpPercent"].get<double>(), 1e-6);
    // The start line is matched letter for letter, with 2^50 = 1125899906842624 as the balance and
    // 5, one coin per line, as the bet.
    EXPECT_NE(richer.err.find("Start TestBallance: " + std::to_string(std::int64_t{1} << 50) +
                              " ;bet: " + std::to_string(lines) + "\n"),
              std::string::npos)
        << richer.err;
    fs::remove_all(dir);
}

TEST(SlotDesignerTest, ParSheetWritesMarkdownJsonAndPng) {
    const fs::path dir = TempDir("par");
    ASSERT_EQ(Designer("par " + Fixture() + " --out " + dir.string()).code, 0);
    const std::string md = Read(dir / "designer_small-par.md");
    EXPECT_NE(md.find("# PAR sheet: designer_small"), std::string::npos);
    const auto j = nlohmann::json::parse(Read(dir / "designer_small-par.json"));
    EXPECT_EQ(j["combinations"], 210);
    EXPECT_TRUE(j.contains("winDistribution"));
    // A PNG file begins with the byte 0x89 followed by the letters, so the comparison skips one
    // character. If the file is missing, substr throws on the empty string and the test fails
    // there.
    EXPECT_EQ(Read(dir / "designer_small-wins.png").substr(1, 3), "PNG");
    // This fixture has no reel hold; the next test adds one and expects the key.
    EXPECT_FALSE(j.contains("holdReturns"));
    fs::remove_all(dir);
}

// A machine with the reel hold gets the return by held reels, and a hold that a player can pick to win
// in the long run is pointed out.
TEST(SlotDesignerTest, ParSheetOfAMachineWithTheHoldGivesTheReturnByHeldReels) {
    const fs::path dir = TempDir("par_hold");
    auto machine = nlohmann::json::parse(Read(Fixture()));
    machine["hold"] = {{"maxHold", 2}, {"betMultipliers", {2, 4, 6, 8}}};
    const fs::path file = dir / "designer_small.json";
    {
        // The block closes the stream, so the file is complete before the tool starts.
        std::ofstream out(file);
        out << machine.dump();
    }
    const ToolRun par = Designer("par " + file.string() + " --out " + dir.string());
    ASSERT_EQ(par.code, 0) << par.err;
    const std::string md = Read(dir / "designer_small-par.md");
    EXPECT_NE(md.find("## Return by held reels"), std::string::npos);
    const auto j = nlohmann::json::parse(Read(dir / "designer_small-par.json"));
    // One entry for no held reel and one for each count up to maxHold 2. It is an ASSERT because
    // the code below indexes the entries.
    ASSERT_EQ(j["holdReturns"].size(), 3u);
    const auto& one = j["holdReturns"][1];
    EXPECT_EQ(one["multiplier"], 2);
    // Holding a reel without looking does not change the odds, but the bet is doubled, so the
    // return halves: 90 % would become 45 %.
    EXPECT_NEAR(one["blindReturnPercent"].get<double>(),
                j["holdReturns"][0]["blindReturnPercent"].get<double>() / 2, 1e-9);
    // The expectation comes from the sheet's own figures: the hint must appear when a best return
    // is over 100 % and must be absent otherwise. The test thus holds whatever the fixture pays.
    const bool beats = one["bestReturnPercent"].get<double>() > 100 ||
                       j["holdReturns"][2]["bestReturnPercent"].get<double>() > 100;
    EXPECT_EQ(par.err.find("a player who holds them wins in the long run") != std::string::npos, beats)
        << par.err;
    fs::remove_all(dir);
}

std::string MachineFixture(const std::string& name) {
    return std::string(NORQ_FIXTURE_DIR) + "/machines/" + name;
}

TEST(SlotDesignerTest, ExhaustiveRefusesAStripBeyondItsCounterAtOnce) {
    // 300 positions: the game plays it, the exhaustive walk would run for hours.
    const std::string file = MachineFixture("exhaustive_long_strip.json");
    // The autotest is refused as well, although it would play only 10 spins; the limit is not just
    // for commands that ask for the exhaustive payout by name.
    for (const std::string& command : {"payout " + file + " --exhaustive", "par " + file + " --out /tmp",
                                      "autotest " + file + " 10"}) {
        const ToolRun r = Designer(command);
        EXPECT_EQ(r.code, 1) << command;
        EXPECT_NE(r.err.find("reels[2].symbOrder has 300 positions; the exhaustive payout counts at most 255 "
                             "per strip (this machine would take 388800 window combinations)"),
                  std::string::npos)
            << r.err;
    }
    EXPECT_EQ(Designer("payout " + file + " --sample 2000").code, 0) << "sampling still works";
}

TEST(SlotDesignerTest, SampledIntervalsAreClampedAndFewRoundsWarn) {
    const ToolRun few = Designer("payout " + Fixture() + " --sample 30 --seed 3 --json");
    ASSERT_EQ(few.code, 0) << few.err;
    const auto j = nlohmann::json::parse(few.out);
    // The warning goes to stderr and, as a field, into the JSON, so stdout still parses as one
    // document.
    EXPECT_NE(few.err.find("warning: only "), std::string::npos) << few.err;
    EXPECT_NE(j["warning"].get<std::string>().find("the 95 % interval is rough"), std::string::npos);
    // With so few rounds an interval built around the estimate could reach below 0; the lower end
    // has to stop there and stay no higher than the upper one.
    for (const char* key : {"playRtpPercentCi95", "payoutPercentCi95"}) {
        ASSERT_TRUE(j[key].is_array()) << key;
        EXPECT_GE(j[key][0].get<double>(), 0) << key << " never goes below a return of 0";
        EXPECT_LE(j[key][0].get<double>(), j[key][1].get<double>()) << key;
    }
    // One round must give null, not an interval of width zero that would look like certainty.
    const ToolRun one = Designer("payout " + Fixture() + " --sample 1 --json");
    ASSERT_EQ(one.code, 0) << one.err;
    EXPECT_TRUE(nlohmann::json::parse(one.out)["playRtpPercentCi95"].is_null()) << "one round has no spread";
    const ToolRun many = Designer("payout " + Fixture() + " --sample 20000 --json");
    EXPECT_EQ(many.err.find("warning"), std::string::npos) << many.err;
    EXPECT_FALSE(nlohmann::json::parse(many.out).contains("warning"));

    // A machine the loader refuses is never sampled.
    const ToolRun endless =
        Designer("payout " + MachineFixture("bad_endless_free_spins.json") + " --sample 20");
    EXPECT_EQ(endless.code, 1);
    // Nothing on stdout means the refusal came before any result was printed.
    EXPECT_TRUE(endless.out.empty()) << endless.out;
    EXPECT_NE(endless.err.find("the free spins never end"), std::string::npos) << endless.err;
}

TEST(SlotDesignerTest, ImportRefusesADeepTextWithoutTouchingTheMachine) {
    const fs::path dir = TempDir("deep");
    const fs::path machine = dir / "designer_small.json";
    fs::copy_file(Fixture(), machine);
    // Passed straight from the fixture folder, since the import only reads the table; the machine
    // is the file at risk and is a copy.
    const std::string deep = std::string(NORQ_FIXTURE_DIR) + "/designer/deep_paytable.json";
    const ToolRun r = Designer("import-paytable " + machine.string() + " " + deep);
    EXPECT_EQ(r.code, 1);
    // The message has to lead the user to the place, with the file name and the path inside the
    // JSON, and then give the limit.
    EXPECT_NE(r.err.find("deep_paytable.json: list[0][0]"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("nested deeper than 32 levels"), std::string::npos) << r.err;
    EXPECT_EQ(Read(machine), Read(Fixture()));
    fs::remove_all(dir);
}

TEST(SlotDesignerTest, FifosDevicesAndFoldersAreRefusedAsArguments) {
    const fs::path dir = TempDir("fifo");
    // Opening a FIFO for reading waits until someone opens it for writing. Nobody does here, so a
    // tool that opened it without checking the file type first would hang this test.
    const fs::path fifo = dir / "pipe.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path machine = dir / "designer_small.json";
    fs::copy_file(Fixture(), machine);
    struct Case {
        std::string args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"paytable " + fifo.string(), "pipe.json is a FIFO, not a regular file"},
        {"payout " + fifo.string() + " --sample 10", "pipe.json is a FIFO, not a regular file"},
        {"import-paytable " + machine.string() + " " + fifo.string(),
         "pipe.json is a FIFO, not a regular file"},
        {"probabilities /dev/zero", "/dev/zero is a device, not a regular file"},
        {"paytable " + dir.string(), "is a folder, not a regular file"},
    };
    for (const Case& c : cases) {
        const ToolRun r = Designer(c.args);
        // The kind of file is treated as a usage error, exit 2, unlike a path that does not exist,
        // which gives 1.
        EXPECT_EQ(r.code, 2) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
    }
    // The import refused for its table must not have touched the machine it was to change.
    EXPECT_EQ(Read(machine), Read(Fixture()));

    // The PAR sheet is never written into a FIFO.
    const fs::path out = dir / "out";
    fs::create_directories(out);
    // The FIFO takes the name of the sheet the tool is about to write. Opening it for writing
    // would wait for a reader, so the output needs the check as well; the arguments are fine here,
    // hence exit 1.
    ASSERT_EQ(::mkfifo((out / "designer_small-par.md").c_str(), 0600), 0);
    const ToolRun par = Designer("par " + machine.string() + " --out " + out.string());
    EXPECT_EQ(par.code, 1);
    EXPECT_NE(par.err.find("cannot write " + (out / "designer_small-par.md").string()), std::string::npos)
        << par.err;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace Norq
