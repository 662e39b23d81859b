/*
 * Runs web requests against a local HTTP server and checks what the handle reports: text, picture,
 * status or error. A request makes no visible progress inside GetText or GetPicture; it moves on
 * when the shared WebRequests instance is polled, either by the fixture's Finish loop or by engine
 * frames. Failure tests also read the captured log, which must gain one line for each refused
 * request. Limits are set on the shared instance before the request they are meant for is made.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/Engine.h"
#include "platform/WebRequests.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"

using namespace Norq;
using Norq::Testing::LocalHttpServer;
using Norq::Testing::LogCapture;

namespace {

constexpr const char* kSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"><rect width="40" height="20" fill="#ff0000"/></svg>)";

class WebRequestsTest : public ::testing::Test {
protected:
    // Polls as the frames would, a few milliseconds apart, and records the longest single poll.
    bool Finish(const WebRequestPtr& r, double seconds = 5) {
        // The steady clock keeps the deadline free of changes to the system time. If the deadline
        // passes first, the loop ends and the method returns false, so callers wrap it in
        // ASSERT_TRUE before reading results.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!r->isDone() && std::chrono::steady_clock::now() < end) {
            const auto t0 = std::chrono::steady_clock::now();
            web().Poll();
            // Measured before the sleep, so the 2 ms pause is not counted as time spent in a poll.
            // The maximum carries over between Finish calls of one test.
            longestPoll = std::max(longestPoll, std::chrono::steady_clock::now() - t0);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return r->isDone();
    }
    WebRequests& web() { return WebRequests::Instance(); }

    Engine engine;
    LocalHttpServer server;
    LogCapture log;
    std::chrono::steady_clock::duration longestPoll{};
};

TEST_F(WebRequestsTest, TextAndPictureArrive) {
    server.Serve("/link.txt", 200, "https://example.org/app\n");
    server.Serve("/pic.svg", 200, kSvg, "image/svg+xml");
    WebRequestPtr text = web().GetText(server.Url("/link.txt"));
    WebRequestPtr pic = web().GetPicture(server.Url("/pic.svg"));
    EXPECT_FALSE(text->isDone()) << "results arrive with the frames, never inside the call";
    // Poll serves the shared instance, so waiting for the text also moves the picture along; the
    // second Finish may find it done already.
    ASSERT_TRUE(Finish(text));
    ASSERT_TRUE(Finish(pic));
    EXPECT_TRUE(text->ok()) << text->error();
    EXPECT_EQ(text->text(), "https://example.org/app\n");
    EXPECT_EQ(text->status(), 200);
    ASSERT_TRUE(pic->ok()) << pic->error();
    ASSERT_TRUE(pic->picture());
    EXPECT_EQ(pic->picture()->width, 40);
    EXPECT_EQ(pic->picture()->height, 20);
    ASSERT_EQ(pic->picture()->pixels.size(), 800u);
    // The picture is 40 wide, so index 410 is row 10, column 10 (10 * 40 + 10), well inside the
    // rectangle. The value has alpha 0xff in the highest byte and red 0xff in the lowest.
    EXPECT_EQ(pic->picture()->pixels[410], 0xff0000ffu) << "opaque red, red in the lowest byte";
    EXPECT_EQ(web().Pending(), 0u);
}

TEST_F(WebRequestsTest, TheEngineDrivesRequestsEachFrame) {
    server.Serve("/a.txt", 200, "hello");
    WebRequestPtr r = web().GetText(server.Url("/a.txt"));
    // Nothing here calls Poll, so the request can finish only if the engine's frames do it. The 1
    // ms sleep gives the transfer real time between frames that would otherwise run back to back.
    const bool done = engine.RunUntil(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return r->isDone();
        },
        3000);
    ASSERT_TRUE(done);
    EXPECT_EQ(r->text(), "hello");
}

struct FailureCase {
    const char* name;
    LocalHttpServer::Response response;
    const char* reasonPart;
};

TEST_F(WebRequestsTest, FailuresAreErrorsWithTheAddressInTheLog) {
    LocalHttpServer::Response missing;
    missing.status = 404;
    missing.body = "no such file";
    LocalHttpServer::Response broken;
    broken.status = 500;
    LocalHttpServer::Response huge;
    huge.body.assign(300 * 1024, 'x');
    LocalHttpServer::Response hugeUnannounced = huge;
    // Same 300 KB body with announceLength off: the size limit must hold for this response too,
    // with the same error text.
    hugeUnannounced.announceLength = false;
    LocalHttpServer::Response toFile;
    toFile.location = "file:///etc/passwd";
    LocalHttpServer::Response loop;
    // Redirects to its own path, so following it would never end without a limit on redirects.
    loop.location = "/loop";
    LocalHttpServer::Response notAPicture;
    notAPicture.body = "<html>not a picture</html>";

    const std::vector<FailureCase> cases = {
        {"/missing", missing, "HTTP 404"},
        {"/broken", broken, "HTTP 500"},
        {"/huge", huge, "larger than 65536 bytes"},
        {"/huge-unannounced", hugeUnannounced, "larger than 65536 bytes"},
        {"/to-file", toFile, "\"file\" not supported"},
        {"/loop", loop, "redirects"},
    };
    // 64 * 1024 is the 65536 that the expected error texts quote; the 307200-byte bodies are well
    // above it.
    web().limits.maxBodyBytes = 64 * 1024;
    for (const FailureCase& c : cases) {
        server.Serve(c.name, c.response);
        // Emptied for each case, so the count of one line below belongs to this request alone.
        log.lines.clear();
        WebRequestPtr r = web().GetText(server.Url(c.name));
        ASSERT_TRUE(Finish(r)) << c.name;
        EXPECT_FALSE(r->ok()) << c.name;
        EXPECT_TRUE(r->text().empty()) << c.name << ": a refused body is not handed on";
        EXPECT_NE(r->error().find(c.reasonPart), std::string::npos) << c.name << ": " << r->error();
        ASSERT_EQ(log.lines.size(), 1u) << c.name;
        // The log must name the address that was asked for, even when the failure came from a
        // redirect target, as with /to-file.
        EXPECT_NE(log.lines[0].second.find(server.Url(c.name)), std::string::npos) << log.lines[0].second;
    }
    EXPECT_EQ(server.Hits("/loop"), 4) << "the first request and three redirects, then it gives up";

    server.Serve("/page.html", notAPicture);
    WebRequestPtr pic = web().GetPicture(server.Url("/page.html"));
    ASSERT_TRUE(Finish(pic));
    // The transfer itself can succeed here; the request still fails because the body cannot be
    // read as a picture.
    EXPECT_FALSE(pic->ok());
    EXPECT_FALSE(pic->picture());
}

TEST_F(WebRequestsTest, OnlyWebAddressesAreFetched) {
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "javascript:alert(1)", "", "http://",
                            "http:///path", "http://a b/", "gopher://x"}) {
        log.lines.clear();
        WebRequestPtr r = web().GetText(url);
        // Even an address refused at once is not done inside the call. The caller sees the failure
        // after the next poll, the same way as a network error.
        EXPECT_FALSE(r->isDone()) << url;
        web().Poll();
        EXPECT_TRUE(r->isDone()) << url;
        EXPECT_FALSE(r->ok()) << url;
        EXPECT_EQ(log.lines.size(), 1u) << url;
    }
    EXPECT_EQ(server.TotalHits(), 0);
    // The scheme is matched without regard to case.
    EXPECT_TRUE(WebRequests::IsWebAddress("HTTPS://Example.org/x?y=1"));
}

TEST_F(WebRequestsTest, AServerThatNeverAnswersTimesOutWithoutHoldingAFrame) {
    LocalHttpServer::Response stall;
    stall.stall = true;
    server.Serve("/stall", stall);
    web().limits.totalMillis = 300;
    const auto t0 = std::chrono::steady_clock::now();
    WebRequestPtr r = web().GetText(server.Url("/stall"));
    ASSERT_TRUE(Finish(r));
    const auto took = std::chrono::steady_clock::now() - t0;
    EXPECT_FALSE(r->ok());
    EXPECT_NE(r->error().find("timed out"), std::string::npos) << r->error();
    // The lower bound sits a little under the 300 ms limit to leave room for timer rounding. The
    // upper bound of 3 s is below the 5 s after which Finish gives up, so the request's own limit
    // must have ended it.
    EXPECT_GE(took, std::chrono::milliseconds(250));
    EXPECT_LT(took, std::chrono::seconds(3));
    // Generous: a poll only steps the transfers; speed goals live in the benchmarks.
    EXPECT_LT(longestPoll, std::chrono::milliseconds(50));
}

TEST_F(WebRequestsTest, DroppingTheHandleCancelsTheTransfer) {
    LocalHttpServer::Response stall;
    stall.stall = true;
    server.Serve("/stall", stall);
    {
        WebRequestPtr r = web().GetText(server.Url("/stall"));
        // Polls for up to about 100 ms until the server has seen the request, so that what gets
        // cancelled is a transfer already under way.
        for (int i = 0; i < 20 && server.Hits("/stall") == 0; ++i) {
            web().Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(web().Pending(), 1u);
    }
    // The only handle went out of scope above; the next poll must leave no request pending.
    web().Poll();
    EXPECT_EQ(web().Pending(), 0u);
}

}  // namespace
