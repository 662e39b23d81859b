#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "game/MachineScreenshots.h"
#include "platform/Log.h"
#include "support/TempDir.h"

using namespace Norq;

// The visit of a machine (the fruit machine, or NORQ_SCREENSHOT_MACHINE) leaves its pictures.
// With NORQ_SCREENSHOT_DIR set they are kept there to be looked at.
TEST(MachineScreenshots, AVisitOfTheMachineLeavesItsPictures) {
    Norq::Testing::TempDir temp;
    const char* keep = std::getenv("NORQ_SCREENSHOT_DIR");
    ScreenshotOptions options;
    options.dir = keep && *keep ? std::string(keep) : temp.path().string();
    if (const char* machine = std::getenv("NORQ_SCREENSHOT_MACHINE"); machine && *machine)
        options.machineID = machine;
    auto sink = Log::SetSink([](LogLevel, std::string_view) {});
    const ScreenshotResult r = MachineScreenshots::Take(options);
    Log::SetSink(std::move(sink));
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.files.size(), 10u);
    for (const std::string& f : r.files) EXPECT_GT(std::filesystem::file_size(f), 10000u) << f;
}
