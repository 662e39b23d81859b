/*
 * Checks how asynchronous steps are put together. A step is a function that receives a next
 * callback and goes on by calling it, at once or from a later tween. TweenSeq runs its steps one
 * by one, ParallelTween starts them together and waits for all, and TweenSeqGruop runs whole
 * sequences in turn. A log of step names records the order, and the last test lets a step lose its
 * object so that next is never called.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "util/ParallelTween.h"
#include "util/SimpleTween.h"
#include "util/TweenExt.h"
#include "util/TweenSeq.h"
#include "util/TweenSeqGruop.h"

using namespace Norq;

namespace {

class TweenSeqTest : public ::testing::Test {
protected:
    // A step that logs its name and continues after the given time.
    TweenAction Step(std::string name, float seconds) {
        // name and seconds are captured by value because the step runs after Step has returned.
        // The delay has no object, so destroying one cannot cut it short.
        return [this, name, seconds](std::function<void()> next) {
            log.push_back(name);
            TweenExt::DelayAction(nullptr, seconds, std::move(next));
        };
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(0.1);
    }
    Engine engine;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(TweenSeqTest, StepsRunOneAfterAnother) {
    TweenSeq seq;
    seq.Add(Step("a", 0.2f));
    const auto b = seq.Add(Step("b", 0.1f));
    seq.Add(Step("c", 0.1f));
    seq.Add(Step("d", 0.1f));
    // Add returns a handle that names the step for Remove. b is taken out before the start, so c
    // follows a directly.
    seq.Remove(b);
    seq.OnComplete([this] { log.push_back("first"); });
    seq.OnComplete([this] { log.push_back("done"); });  // replaces
    seq.Start();
    // The first step runs inside Start itself, before any tick.
    EXPECT_EQ(log, (Log{"a"}));
    EXPECT_FALSE(seq.IsComplete());
    Frames(2);
    EXPECT_EQ(log, (Log{"a", "c"}));
    Frames(2);
    EXPECT_EQ(log, (Log{"a", "c", "d", "done"}));
    EXPECT_TRUE(seq.IsComplete());
}

TEST_F(TweenSeqTest, EmptySequenceCompletesAtOnce) {
    TweenSeq seq;
    seq.OnComplete([this] { log.push_back("done"); });
    seq.Start();
    EXPECT_EQ(log, (Log{"done"}));
    EXPECT_TRUE(seq.IsComplete());
}

TEST_F(TweenSeqTest, ALocalSequenceOutlivesItsScope) {
    {
        TweenSeq seq;
        seq.Add(Step("a", 0.1f));
        seq.Add(Step("b", 0.1f));
        seq.OnComplete([this] { log.push_back("done"); });
        // The sequence object dies at the closing brace while a is still waiting, so what the run
        // needs must be kept alive by the pending callbacks.
        seq.Start();
    }
    Frames(3);
    EXPECT_EQ(log, (Log{"a", "b", "done"}));
}

TEST_F(TweenSeqTest, CycleRepeatsUntilBreak) {
    TweenSeq seq;
    seq.Add(Step("a", 0.1f));
    seq.Add(Step("b", 0.1f));
    int rounds = 0;
    seq.OnComplete([&] { ++rounds; });
    seq.StartCycle();
    Frames(4);
    // After the first round a step's tween may reuse a record further on in the pool and finish
    // in the same frame, so rounds get faster; the order of the steps does not change.
    ASSERT_GE(rounds, 2);
    // Each finished round logs two names, and the next round has already begun with a: two rounds
    // give five entries.
    ASSERT_EQ(log.size(), 2u * rounds + 1);
    for (std::size_t i = 0; i < log.size(); ++i) EXPECT_EQ(log[i], i % 2 ? "b" : "a");
    EXPECT_FALSE(seq.IsComplete());
    seq.Break();
    EXPECT_TRUE(seq.IsComplete());
    const int before = rounds;
    const std::size_t steps = log.size();
    Frames(4);
    EXPECT_EQ(rounds, before) << "the step that finishes after Break continues nothing";
    EXPECT_EQ(log.size(), steps);
}

TEST_F(TweenSeqTest, AnEarlierRunDoesNotDriveALaterOne) {
    TweenSeq seq;
    seq.Add(Step("slow", 0.5f));
    seq.Start();
    seq.Break();
    seq.Add(Step("x", 0.1f));
    seq.Add(Step("y", 0.1f));
    seq.Start();
    // Six frames cover the 0.5 s of slow, so its late next arrives while the second run exists and
    // must not move it on.
    Frames(6);
    EXPECT_EQ(log, (Log{"slow", "x", "y"})) << "y starts once, after x";
}

TEST_F(TweenSeqTest, ParallelStepsCompleteOnceWhenAllHaveContinued) {
    ParallelTween par;
    par.Add(Step("a", 0.1f));
    par.Add(Step("b", 0.3f));
    // This step continues inside Start, before the tweens of the others have moved. It must count
    // as finished without completing the group early; b, the slowest, decides that.
    par.Add([this](std::function<void()> next) {
        log.push_back("now");
        next();
    });
    int done = 0;
    par.Start([&] { ++done; });
    EXPECT_EQ(log, (Log{"a", "b", "now"}));
    Frames(2);
    EXPECT_EQ(done, 0);
    Frames(2);
    EXPECT_EQ(done, 1);
    par.Start([&] { ++done; });
    Frames(5);
    EXPECT_EQ(done, 1) << "finished steps are not counted again";
}

TEST_F(TweenSeqTest, ParallelWithoutStepsCompletesAtOnce) {
    ParallelTween par;
    bool done = false;
    par.Start([&] { done = true; });
    EXPECT_TRUE(done);
}

TEST_F(TweenSeqTest, ParallelIgnoresEmptySteps) {
    ParallelTween onlyEmpty;
    // With nothing but an empty step there is nothing to wait for, so the group completes within
    // Start. Next to a real step, an empty one must not keep the group waiting either.
    onlyEmpty.Add(nullptr);
    int done = 0;
    onlyEmpty.Start([&] { ++done; });
    EXPECT_EQ(done, 1);

    ParallelTween mixed;
    mixed.Add(Step("a", 0.1f));
    mixed.Add(TweenAction{});
    mixed.Start([&] { ++done; });
    Frames(3);
    EXPECT_EQ(done, 2);
}

TEST_F(TweenSeqTest, GroupRunsItsSequencesInOrder) {
    TweenSeqGruop group;
    group.Start();  // nothing to run
    // An empty group does not become complete by being started, unlike an empty TweenSeq.
    EXPECT_FALSE(group.IsComplete());

    TweenSeq first, second;
    first.Add(Step("1a", 0.1f));
    first.Add(Step("1b", 0.1f));
    second.Add(Step("2a", 0.1f));
    ParallelTween par;  // a parallel group as a step of a sequence
    par.Add(Step("p1", 0.1f));
    par.Add(Step("p2", 0.2f));
    // The group is captured by value, and mutable lets Start run on that copy. The next of the
    // sequence serves as the group's completion, so 2c waits for p2, the slower of the two.
    second.Add([par](std::function<void()> next) mutable { par.Start(std::move(next)); });
    second.Add(Step("2c", 0.1f));
    group.Add(first);
    group.Add(second);
    group.OnComplete([this] { log.push_back("done"); });
    group.Start();
    Frames(10);
    EXPECT_EQ(log, (Log{"1a", "1b", "2a", "p1", "p2", "2c", "done"}));
    EXPECT_TRUE(group.IsComplete());
    EXPECT_TRUE(first.IsComplete());
}

TEST_F(TweenSeqTest, StepsOnADestroyedObjectStopTheSequence) {
    GameObject* g = GameObject::Create("window");
    TweenSeq seq;
    seq.Add([g](std::function<void()> next) { TweenExt::DelayAction(g, 0.2f, std::move(next)); });
    seq.OnComplete([this] { log.push_back("done"); });
    seq.Start();
    engine.Tick(0.1);
    // Half of the 0.2 s delay has passed. The tween dies with g, next is never called, and the
    // sequence stays unfinished instead of completing.
    Destroy(g);
    Frames(5);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(seq.IsComplete());
}
