// The game's command line against machine files that are not files, or that ask for endless play.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace Norq {
namespace {

struct SlotsRun {
    int code = -1;
    std::string out, err;
};

// The game's executable with stderr kept apart; arguments are fixed texts of the test.
SlotsRun Slots(const std::vector<std::string>& args, const std::string& errFile) {
    std::string cmd = NORQ_SLOTS_EXE;
    for (const auto& a : args) cmd += " '" + a + "'";
    cmd += " 2>" + errFile;
    SlotsRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (FILE* e = std::fopen(errFile.c_str(), "r")) {
        while ((n = fread(buf, 1, sizeof buf, e)) > 0) r.err.append(buf, n);
        std::fclose(e);
    }
    return r;
}

TEST(HeadlessMachineFileTest, AFifoOrFolderInTheMachinesPlaceIsABadArgumentAndNothingBlocks) {
    Testing::TempDir dir;
    // No writer ever opens the FIFO: a blocking open would hang the game here.
    ASSERT_EQ(::mkfifo(dir.File("pipe.json").c_str(), 0600), 0);
    std::filesystem::create_directories(dir.path() / "folder.json");
    const std::string err = dir.File("err.txt");
    const std::string machines = dir.path().string();

    SlotsRun r = Slots({"--headless", "--machine", "pipe", "--machines", machines, "--autospins", "1"}, err);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("--machine pipe: " + dir.File("pipe.json") + " is a FIFO, not a regular file"),
              std::string::npos)
        << r.err;
    r = Slots({"--headless", "--machine", "folder", "--machines", machines, "--autospins", "1"}, err);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("folder.json is a folder, not a regular file"), std::string::npos) << r.err;

    // The store too: SQLite would wait on the FIFO for ever.
    r = Slots({"--headless", "--machine", "fruits", "--autospins", "1", "--store", dir.File("pipe.json")},
              err);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("--store: " + dir.File("pipe.json") + " is a FIFO"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
}

TEST(HeadlessMachineFileTest, MachinesThatWouldPlayForEverAreNeverStarted) {
    Testing::TempDir dir;
    const std::string machines = std::string(NORQ_FIXTURE_DIR) + "/machines";
    for (const char* id : {"bad_endless_free_spins", "bad_all_lines", "bad_long_strip"}) {
        const SlotsRun r = Slots({"--headless", "--machine", id, "--machines", machines, "--autospins", "3"},
                                 dir.File("err.txt"));
        EXPECT_EQ(r.code, 1) << id;
        EXPECT_NE(r.out.find("\"spins\":0"), std::string::npos) << id << r.out;
        EXPECT_NE(r.err.find("cannot build the machine"), std::string::npos) << id << r.err;
    }
}

}  // namespace
}  // namespace Norq
