/*
 * Checks which addresses the page opener passes to an outside program and how it reports the ones
 * it does not open. The fixture swaps the spawn step for a recorder, so the tests of accepted and
 * refused addresses start no process. Two tests put SpawnDetached back, one with a program that
 * cannot be found and one with a program that runs and is waited for. The opener is a shared
 * instance, whose spawn and program the tests replace before calling Open.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "platform/Engine.h"
#include "platform/PageOpener.h"
#include "support/LogCapture.h"

using namespace Norq;
using Norq::Testing::LogCapture;

namespace {

class PageOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Returning 0 tells Open that the start succeeded, so it returns true and adds to its
        // opened list.
        opener().spawn = [this](const std::string& program, const std::vector<std::string>& argv) {
            calls.push_back({program, argv});
            return 0;
        };
    }
    PageOpener& opener() { return PageOpener::Instance(); }

    struct Call {
        std::string program;
        std::vector<std::string> argv;
    };
    Engine engine;
    LogCapture log;
    std::vector<Call> calls;
};

TEST_F(PageOpenerTest, WebAddressesGoToTheOpenerAsItsOnlyArgument) {
    for (const std::string url :
         {"https://example.org/app?id=1&x=2", "http://127.0.0.1:8080/a;b", "HTTPS://Example.org/$(reboot)"}) {
        calls.clear();
        EXPECT_TRUE(opener().Open(url)) << url;
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].program, "xdg-open");
        // By convention argv[0] is the program's own name, so the address is one untouched element
        // after it, with its & and $( ) intact.
        EXPECT_EQ(calls[0].argv, (std::vector<std::string>{"xdg-open", url}))
            << "started directly: nothing in the address reaches a shell";
    }
    EXPECT_EQ(opener().opened.size(), 3u);
}

TEST_F(PageOpenerTest, EverythingElseIsRefusedAndLogged) {
    // Covers other schemes in either case, a missing scheme or host, blanks, quotes, backticks,
    // control characters and the empty string. The entry with a NUL gives its length, 20
    // characters of address plus the NUL and x, because a plain literal would end at the NUL.
    const std::vector<std::string> refused = {
        "javascript:alert(1)",
        "JavaScript:alert(1)",
        "file:///etc/passwd",
        "ftp://example.org/",
        "example.org",
        "https://",
        "https:///etc/passwd",
        "https://example.org/a b",
        "https://example.org/\"; rm -rf ~",
        "https://example.org/'x'",
        "https://example.org/`id`",
        "https://example.org/\nsecond",
        "https://example.org/\tx",
        std::string("https://example.org/\0x", 22),
        " https://example.org/",
        "",
    };
    for (const std::string& url : refused) {
        log.lines.clear();
        EXPECT_FALSE(opener().Open(url)) << url;
        ASSERT_EQ(log.lines.size(), 1u) << url;
        EXPECT_NE(log.lines[0].second.find("Page not opened"), std::string::npos);
    }
    // Refusal comes before the spawn step: the recorder was never called.
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(opener().opened.empty());
}

TEST_F(PageOpenerTest, AMissingOpenerIsLoggedAndReportedAsNotOpened) {
    // The real spawn, with a program that is nowhere on PATH.
    opener().spawn = [](const std::string& program, const std::vector<std::string>& argv) {
        std::vector<int> children;
        return PageOpener::SpawnDetached(program, argv, children);
    };
    opener().program = "norq-no-such-opener";
    EXPECT_FALSE(opener().Open("https://example.org/"));
    bool named = false;
    for (auto& [level, line] : log.lines)
        named |= line.find("norq-no-such-opener is not installed") != std::string::npos;
    EXPECT_TRUE(named);
    EXPECT_TRUE(opener().opened.empty());
}

TEST_F(PageOpenerTest, TheRealSpawnStartsTheProgramDirectly) {
    // Receives the process id of the started child, which the test needs to wait for it.
    std::vector<int> children;
    opener().spawn = [&](const std::string& program, const std::vector<std::string>& argv) {
        return PageOpener::SpawnDetached(program, argv, children);
    };
    // A program that ignores its arguments: what matters is that it ran and ended well.
    opener().program = "true";
    EXPECT_TRUE(opener().Open("https://example.org/a;exit&b=$(false)"));
    ASSERT_EQ(children.size(), 1u);
    int status = -1;
    // Blocks until the child has ended and collects it, so no zombie is left. The exit code below
    // has a meaning only if WIFEXITED holds.
    ASSERT_EQ(waitpid(children[0], &status, 0), children[0]);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(PageOpenerTest, PackageNamesAreEncodedForAnAddress) {
    EXPECT_EQ(PageOpener::EncodeComponent("com.norq.slots"), "com.norq.slots");
    // Encoding goes byte by byte with uppercase hex digits. A space becomes %20, not a plus sign,
    // and the two UTF-8 bytes of the accented letter below become two escapes.
    EXPECT_EQ(PageOpener::EncodeComponent("a b&c=d/\"e"), "a%20b%26c%3Dd%2F%22e");
    EXPECT_EQ(PageOpener::EncodeComponent("\xc3\xa9"), "%C3%A9");
}

}  // namespace
