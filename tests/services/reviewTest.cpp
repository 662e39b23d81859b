/*
 * Follows the review prompt from its five-second wait through the request for a ticket to the
 * launch of the review flow. A scripted store hands out unfinished operations, which the tests
 * complete by hand to see that each step waits for the one before. Failure paths cover a request
 * that ends in an error and a store that cannot start one. The last test runs the prompt without
 * the scripted store.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "services/review.h"
#include "support/LogCapture.h"

using namespace Norq;

namespace {

// A store that answers when told to, or refuses to start.
class ScriptedReview final : public IReviewService {
public:
    // The attempt is counted even when it is refused. Otherwise the test and the prompt share one
    // operation, which stays pending until the test marks it done.
    ReviewOperationPtr RequestReviewFlow() override {
        ++requests;
        if (!startable) return nullptr;
        request = std::make_shared<ReviewOperation>();
        return request;
    }
    ReviewOperationPtr LaunchReviewFlow(const ReviewTicket& ticket) override {
        launchedWith = ticket.id;
        launch = std::make_shared<ReviewOperation>();
        return launch;
    }
    bool startable = true;
    int requests = 0;
    std::string launchedWith;
    ReviewOperationPtr request, launch;
};

class reviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store is a member of the fixture and is passed as a plain pointer, registered before
        // the prompt that will use it is created.
        IReviewService::SetInstance(&store);
        prompt = GameObject::Create("review")->AddComponent<review>();
    }
    Engine engine;
    Testing::LogCapture log;
    ScriptedReview store;
    review* prompt = nullptr;
};

TEST_F(reviewTest, AsksFiveSecondsAfterStartThenLaunchesWithTheTicket) {
    // 295 frames stop just short of five seconds; the ten that follow carry the count to 305, just
    // past it.
    engine.RunFrames(60 * 5 - 5);
    EXPECT_EQ(store.requests, 0);
    engine.RunFrames(10);
    ASSERT_EQ(store.requests, 1);
    EXPECT_EQ(prompt->_reviewManager, &store);
    engine.RunFrames(5);
    EXPECT_TRUE(store.launchedWith.empty()) << "waits for the request";

    // The ticket goes in before the operation is marked done, because the prompt may read it as
    // soon as it sees the mark.
    store.request->ticket = std::make_shared<ReviewTicket>(ReviewTicket{"t-1"});
    store.request->isDone = true;
    engine.RunFrames(2);
    EXPECT_EQ(store.launchedWith, "t-1");
    EXPECT_TRUE(prompt->reviewInfo);
    store.launch->isDone = true;
    engine.RunFrames(2);
    EXPECT_TRUE(prompt->Finished());
    EXPECT_FALSE(prompt->reviewInfo) << "the ticket is forgotten";
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(reviewTest, AFailedRequestStopsQuietly) {
    engine.RunFrames(60 * 5 + 5);
    store.request->error = "no store";
    store.request->isDone = true;
    engine.RunFrames(2);
    EXPECT_TRUE(prompt->Finished());
    EXPECT_TRUE(store.launchedWith.empty());
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(reviewTest, AFlowThatCannotStartSaysErrorReview) {
    store.startable = false;
    engine.RunFrames(60 * 5 + 5);
    EXPECT_TRUE(prompt->Finished());
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"error review"}));
}

TEST(DesktopReviewTest, CompletesAtOnce) {
    Engine engine;
    Testing::LogCapture log;
    auto* prompt = GameObject::Create("review")->AddComponent<review>();
    engine.RunFrames(60 * 5 + 10);
    EXPECT_TRUE(prompt->Finished());
    bool said = false;
    for (auto& [level, line] : log.lines) said |= line.rfind("Review requested", 0) == 0;
    EXPECT_TRUE(said);
}

}  // namespace
