#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/MachineScreenshots.h"
#include "platform/Log.h"
#include "support/TempDir.h"

using namespace Norq;

namespace {

// The visit of each shipped machine leaves its pictures, the paytable's pages among them. With
// NORQ_SCREENSHOT_DIR set they are kept there, one folder per machine, to be looked at.
class MachineScreenshotsTour : public ::testing::TestWithParam<const char*> {};

TEST_P(MachineScreenshotsTour, AVisitOfTheMachineLeavesItsPictures) {
    Norq::Testing::TempDir temp;
    const char* keep = std::getenv("NORQ_SCREENSHOT_DIR");
    ScreenshotOptions options;
    options.machineID = GetParam();
    options.dir = ((keep && *keep ? std::filesystem::path(keep) : temp.path()) / options.machineID).string();
    // NORQ_SCREENSHOT_SIZE=1080x2340 takes them at another screen size.
    if (const char* size = std::getenv("NORQ_SCREENSHOT_SIZE"))
        if (std::sscanf(size, "%dx%d", &options.width, &options.height) != 2) options.width = options.height = 0;
    const ScreenshotResult r = MachineScreenshots::Take(options);
    ASSERT_TRUE(r.ok) << r.error;
    // The common pictures, one for each of the expanding wild (Sunken Treasure) and the hold (Dragon
    // Tower), and two where there are jackpots (Dragon Tower, Moonlit Ways): their amounts and one won.
    const std::string id = options.machineID;
    std::size_t features = id == "tower" || id == "treasure" ? 1 : 0;
    if (id == "tower" || id == "ways243") features += 2;
    ASSERT_EQ(r.files.size(), 18u + features);
    ASSERT_EQ(r.expected, r.files.size());
    for (const std::string& f : r.files) EXPECT_GT(std::filesystem::file_size(f), 10000u) << f;
}

INSTANTIATE_TEST_SUITE_P(Machines, MachineScreenshotsTour,
                         ::testing::Values("fruits", "tower", "ways243", "treasure"));

}  // namespace
