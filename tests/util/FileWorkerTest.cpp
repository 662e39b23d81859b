/*
 * These tests run FileWorker against real files in a temporary folder and check the bytes on disk,
 * the values read back and the messages logged. The fixture makes a data folder and registers it
 * as the persistent data path, which the AppPersist methods use to resolve bare names, while the
 * other methods take full paths. Text, JSON and binary storage are each written, read back and
 * then given damaged input. How a failure is reported differs by method: an empty result, a logged
 * error or an exception.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "util/FileWorker.h"
#include "util/Sha256.h"

using namespace Norq;
using Norq::Testing::LogCapture;
using Norq::Testing::TempDir;
namespace fs = std::filesystem;

namespace {

// The defaulted comparison lets a loaded object be checked whole against the saved one, so a new
// field is compared without further work.
struct Stats {
    std::string machine;
    long long spins = 0;
    std::vector<float> payouts;
    bool operator==(const Stats&) const = default;
};
// Each field has to be named here as well. One left out would not be written to JSON and would
// come back with its default value.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Stats, machine, spins, payouts)

std::string Contents(const fs::path& p) {
    // Binary mode keeps line ends as they are on disk, which the exact comparisons below depend
    // on.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& p, const std::string& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // next read sees all the bytes. Existing content is replaced.
    std::ofstream(p, std::ios::binary) << bytes;
}

class FileWorkerTest : public Testing::EngineTest {
protected:
    // The folder has to exist before a test saves into it, because saving into a missing folder
    // fails, as two of the tests show.
    void SetUp() override {
        fs::create_directory(data);
        Application::SetPersistentDataPath(data.string());
    }
    // The data path is global state. It is reset here because TearDown runs before the fixture's
    // members are destroyed, so later tests do not inherit this folder.
    void TearDown() override { Application::SetPersistentDataPath(""); }

    // Must stay declared before data: members are initialised in order of declaration, and data is
    // built from dir.path().
    TempDir dir;
    // The data folder sits inside the temp folder so that an escape would land somewhere we can see.
    fs::path data = dir.path() / "data";
};

TEST_F(FileWorkerTest, TextFilesAreReplacedAppendedAndReadLineByLine) {
    // An empty entry is kept as an empty line, and the last line gets a line end too.
    ASSERT_TRUE(FileWorker::SaveToTextFileAppPersist("notes.txt", {"first", "", "third"}));
    const fs::path file = data / "notes.txt";
    EXPECT_EQ(Contents(file), "first\n\nthird\n");
    EXPECT_EQ(FileWorker::ReadTextFile(file.string()), (std::vector<std::string>{"first", "", "third"}));

    FileWorker::AddToTextFile(file.string(), {"fourth"});
    EXPECT_EQ(FileWorker::ReadTextFileToSingleString(file.string()), "first\n\nthird\nfourth\n");

    FileWorker::SaveToTextFile(file.string(), {"only"});
    EXPECT_EQ(FileWorker::ReadTextFile(file.string()), (std::vector<std::string>{"only"}));
    EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 1)
        << "no temporary file is left behind";

    // A UTF-8 byte order mark followed by all three kinds of line end. The mark must not become
    // part of "win", \r\n counts as one break, and the last line needs no line end.
    Write(file, "\xEF\xBB\xBFwin\r\nlinux\nold mac\rlast");
    EXPECT_EQ(FileWorker::ReadTextFile(file.string()),
              (std::vector<std::string>{"win", "linux", "old mac", "last"}));
    // An empty file is present but has no lines, so the result is an empty list and not the "none"
    // of a missing file.
    Write(file, "");
    EXPECT_EQ(FileWorker::ReadTextFile(file.string()), std::vector<std::string>{});
}

TEST_F(FileWorkerTest, AMissingFileReadsAsNoneAndIsNotCreatedByAppending) {
    const std::string missing = (data / "missing.txt").string();
    EXPECT_FALSE(FileWorker::ReadTextFile(missing));
    EXPECT_FALSE(FileWorker::ReadTextFileToSingleString(missing));
    EXPECT_FALSE(FileWorker::GetChecksum(missing));
    // Appending does not create the file and does not throw, unlike saving into a missing folder
    // further down.
    FileWorker::AddToTextFile(missing, {"x"});
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_NO_THROW(FileWorker::DeleteFilefromAppPersist("missing.txt"));
    EXPECT_FALSE(FileWorker::LoadObjectJsonFromAppPersist<Stats>("missing.txt"));

    EXPECT_THROW(FileWorker::SaveToTextFile((dir.path() / "no folder" / "x.txt").string(), {"x"}),
                 fs::filesystem_error)
        << "other I/O faults reach the caller";
}

TEST_F(FileWorkerTest, NamesThatWouldLeaveTheDataFolderAreRefused) {
    Write(dir.path() / "victim.txt", "keep me");
    // With sub in place, names that step into it and back out would resolve on disk, so a refusal
    // cannot be the mere effect of a missing folder.
    fs::create_directory(data / "sub");
    // Absolute names, names that climb above the data folder, and names that end at the folder
    // itself, such as "sub/..", which is no file in it.
    for (const char* name :
         {"/tmp/escape.txt", "../victim.txt", "sub/../../victim.txt", "..", "sub/..", "", ".", "./"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_FALSE(FileWorker::AppPersistPath(name));
        EXPECT_FALSE(FileWorker::SaveToTextFileAppPersist(name, {"overwritten"}));
        EXPECT_FALSE(FileWorker::SaveObjectJsonToAppPersist(name, Stats{}));
        EXPECT_FALSE(FileWorker::SaveDataToAppPersist(name, Stats{}));
        EXPECT_FALSE(FileWorker::LoadObjectJsonFromAppPersist<Stats>(name));
        EXPECT_FALSE(FileWorker::LoadDataFromAppPersistFile<Stats>(name, true));
        FileWorker::DeleteFilefromAppPersist(name);
        // One error for each of the seven calls above. A call added to this block has to raise the
        // number.
        ASSERT_EQ(log.Errors().size(), 7u);
        EXPECT_NE(log.Errors()[0].find("refused file name \"" + std::string(name) + "\""), std::string::npos)
            << log.Errors()[0];
    }
    EXPECT_EQ(Contents(dir.path() / "victim.txt"), "keep me");
    EXPECT_FALSE(fs::exists("/tmp/escape.txt"));

    // Dots alone are no reason to refuse: a name that stays inside is accepted and comes back in
    // its shortened form.
    EXPECT_EQ(FileWorker::AppPersistPath("sub/./ok.txt"), (data / "sub" / "ok.txt").string());
    EXPECT_TRUE(FileWorker::SaveToTextFileAppPersist("sub/ok.txt", {"fine"}));
    EXPECT_TRUE(fs::exists(data / "sub" / "ok.txt"));
}

TEST_F(FileWorkerTest, ObjectsAsJsonTextRoundTripAndBrokenTextReadsAsNone) {
    // The spin count needs more than 32 bits, and the payouts are exact in binary, so the round
    // trip can be compared for equality.
    const Stats s{"pharaoh", 1234567890123, {0.5f, 1.25f}};
    ASSERT_TRUE(FileWorker::SaveObjectJsonToAppPersist("stats.json", s));
    EXPECT_GT(FileWorker::ReadTextFile((data / "stats.json").string())->size(), 1u)
        << "the JSON is split into lines";
    EXPECT_EQ(FileWorker::LoadObjectJsonFromAppPersist<Stats>("stats.json"), s);

    // Three stages of failure: text that breaks off, valid JSON that is not an object, and an
    // object whose machine is a number instead of a string. Each one logs a single error.
    for (const char* broken : {"{\"machine\":", "[1,2]", "{\"machine\":1,\"spins\":0,\"payouts\":[]}"}) {
        Write(data / "stats.json", broken);
        LogCapture log;
        EXPECT_FALSE(FileWorker::LoadObjectJsonFromAppPersist<Stats>("stats.json")) << broken;
        EXPECT_EQ(log.Errors().size(), 1u) << broken;
    }
}

TEST_F(FileWorkerTest, BinaryDataRoundTripsAndABadFileIsReportedAndDeletedWhenAsked) {
    const Stats s{"wheel", 42, {3.5f}};
    ASSERT_TRUE(FileWorker::SaveDataToAppPersist("stats.bin", s, true));
    EXPECT_EQ(FileWorker::LoadDataFromAppPersistFile<Stats>("stats.bin", true, true), s);

    {
        LogCapture log;
        EXPECT_FALSE(FileWorker::LoadDataFromAppPersistFile<Stats>("none.bin", true));
        EXPECT_EQ(log.All(),
                  std::vector<std::string>{"-------------file not exist --------------------------"});
    }

    const std::string loadError = "-------------error load data --------------------------";
    const std::string deleted = "-------------delete old file --------------------------";
    // Garbage, a cut-off file, and a sound file that holds another kind of object.
    const std::string cut = Contents(data / "stats.bin").substr(0, 10);
    FileWorker::SaveDataToAppPersist("other.bin", 17);
    const std::string other = Contents(data / "other.bin");
    // The length 9 is given because the second byte is zero and would otherwise end the string. If
    // the text changes, the length must follow.
    for (const std::string& bad : {std::string("\xff\x00garbage", 9), cut, other}) {
        Write(data / "bad.bin", bad);
        LogCapture kept;
        EXPECT_FALSE(FileWorker::LoadDataFromAppPersistFile<Stats>("bad.bin", false));
        const auto keptErrors = kept.Errors();
        // Only the first message is fixed. More may follow, so the test asks for at least one.
        ASSERT_GE(keptErrors.size(), 1u);
        EXPECT_EQ(keptErrors.front(), loadError);
        EXPECT_EQ(std::count(keptErrors.begin(), keptErrors.end(), deleted), 0);
        EXPECT_EQ(Contents(data / "bad.bin"), bad) << "nothing is deleted unless asked";

        LogCapture removed;
        // The same bad file, now with deletion asked for: the load error has to come first and the
        // deletion message last.
        EXPECT_FALSE(FileWorker::LoadDataFromAppPersistFile<Stats>("bad.bin", true));
        const auto removedErrors = removed.Errors();
        ASSERT_GE(removedErrors.size(), 2u);
        EXPECT_EQ(removedErrors.front(), loadError);
        EXPECT_EQ(removedErrors.back(), deleted);
        EXPECT_FALSE(fs::exists(data / "bad.bin"));
    }

    LogCapture log;
    // Unlike SaveToTextFile, SaveData does not throw for a missing folder. It logs a fixed line
    // and then a second one that must not be empty.
    EXPECT_NO_THROW(FileWorker::SaveData((dir.path() / "no folder" / "x.bin").string(), s));
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_EQ(log.Errors()[0], "-------------error save data --------------------------");
    EXPECT_FALSE(log.Errors()[1].empty());
}

TEST_F(FileWorkerTest, ChecksumsAreUpperCaseSha256OfTheWholeContent) {
    Write(data / "abc.txt", "abc");
    EXPECT_EQ(FileWorker::GetChecksum((data / "abc.txt").string()),
              "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");

    // Longer than a few read buffers, and not a multiple of one.
    std::string big;
    // The pattern repeats every 251 bytes. As 251 is odd and prime, it does not line up with
    // buffers sized by a power of two, so a block read twice, skipped or swapped changes the
    // checksum.
    for (int i = 0; i < 100001; ++i) big.push_back(static_cast<char>(i % 251));
    std::istringstream stream(big);
    // HexOf takes the whole string at once, which gives the buffered reading a reference to agree
    // with.
    EXPECT_EQ(FileWorker::GetChecksumBuffered(stream), Sha256::HexOf(big));
    Write(data / "big.bin", big);
    EXPECT_EQ(FileWorker::GetChecksum((data / "big.bin").string()), Sha256::HexOf(big));

    FileWorker::DeleteFilefromAppPersist("big.bin");
    EXPECT_FALSE(fs::exists(data / "big.bin"));
}

}  // namespace
